// The page around the game, as a player meets it:
// - from the first paint on a slow network, the game's name and a progress bar of the bytes fetched;
// - at phone and tablet viewports, nothing of the page lies over the game's frame (the full-screen
//   button sits in the bars, or in a strip of its own beside the frame where there are none);
// - only the keys the game uses are taken from the browser (F5, Backspace and the rest are not);
// - Alt+Enter where the browser refuses full screen leaves the frame as it was.
//   node page.test.js WEB_DIR DESKTOP_QUIBO
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {launch, watchErrors} = require('./support/browser');
const {serve} = require('./support/server');
const {Game} = require('./support/game');
const picture = require('./support/picture');

const webDir = path.resolve(process.argv[2]);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quibo-page-'));

const VIEWPORTS = [
  {width: 375, height: 667, deviceScaleFactor: 2},     // the frame fills it: no bars
  {width: 412, height: 915, deviceScaleFactor: 2.625}, // bars above and below
  {width: 820, height: 1180, deviceScaleFactor: 2},    // a tablet: bars beside
  {width: 915, height: 412, deviceScaleFactor: 2.625}, // a phone turned: bars beside
];

// The game's keys reach its handler (SDL's, which refuses the browser the default of some); every other
// key never reaches it, so it stays the browser's.
const KEYS = [
  {key: 'Escape', game: true}, {key: 'Enter', game: true}, {key: 'Space', game: true},
  {key: 'Tab', game: true}, {key: 'ArrowDown', game: true}, {key: 'F1', game: true},
  {key: 'F5', game: false}, {key: 'Backspace', game: false}, {key: 'F11', game: false}, {key: 'KeyL', game: false},
];

async function openPage(browser, url, viewport, beforeLoad) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.setViewport({...viewport, hasTouch: true, isMobile: true});
  if (beforeLoad)
    await page.evaluateOnNewDocument(beforeLoad);
  const game = new Game(page);
  await page.goto(url);
  await game.scene(0);
  await page.waitForFunction(() => Module.quiboLaterAssetsReady, {timeout: 60000});
  await game.frames(30);
  return {context, page, game, errors};
}

function overlap(a, b) {
  const x = Math.min(a.left + a.width, b.left + b.width) - Math.max(a.left, b.left);
  const y = Math.min(a.top + a.height, b.top + b.height) - Math.max(a.top, b.top);
  return x > 0.5 && y > 0.5;
}

async function nothingOverTheFrame(browser, url, viewport) {
  const {context, page, game, errors} = await openPage(browser, url, viewport);
  const frame = await game.frameBox();
  const button = await page.evaluate(() => {
    const r = document.getElementById('fullscreen').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  const name = viewport.width + 'x' + viewport.height;
  assert.ok(button.width > 0, name + ': the full-screen button shows');
  assert.ok(button.left >= 0 && button.top >= 0 && button.left + button.width <= viewport.width &&
            button.top + button.height <= viewport.height, name + ': the button is on the screen');
  assert.ok(!overlap(button, frame), name + ': the button lies over no part of the frame: ' +
            JSON.stringify({button, frame}));
  assert.ok(frame.width >= viewport.width * 0.8 || frame.height >= viewport.height * 0.8,
            name + ': the frame still fills the screen along one side: ' + JSON.stringify(frame));
  assert.deepStrictEqual(errors, []);
  await context.close();
}

async function keysTaken(browser, url) {
  const {context, page} = await openPage(browser, url, VIEWPORTS[0]);
  // Heard after the game's own handler (both on the window, in the order they were added): a key heard
  // here reached the game's.
  await page.evaluate(() => {
    window.keysHeard = {};
    window.addEventListener('keydown', (event) => { window.keysHeard[event.code] = true; });
  });
  await page.focus('#canvas');
  for (const k of KEYS) {
    await page.keyboard.press(k.key);
    const heard = await page.evaluate((code) => code in window.keysHeard, k.key);
    assert.strictEqual(heard, k.game, k.key + (k.game ? ' reaches the game' : ' stays the browser\'s'));
  }
  await context.close();
}

async function fullScreenRefused(browser, url) {
  const refuse = () => {
    Element.prototype.requestFullscreen = function() { return Promise.reject(new TypeError('Permissions check failed')); };
  };
  const {context, page, game, errors} = await openPage(browser, url, VIEWPORTS[1], refuse);
  const canvas = () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return {width: c.width, height: c.height, box: [r.left, r.top, r.width, r.height]};
  });
  const before = await canvas();
  const shot = async (name) => {
    await page.screenshot({path: path.join(work, name)});
    return picture.read(path.join(work, name));
  };
  await game.toRoomSelect();   // a screen that stands still
  const pictureBefore = await shot('before.png');
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await game.frames(60);
  assert.deepStrictEqual(await canvas(), before, 'the canvas is as it was');
  const share = picture.apartShare(pictureBefore, await shot('after.png'));
  assert.ok(share <= picture.MOST_APART, 'the frame is drawn as before (' + (100 * share).toFixed(2) + ' % apart; ' + work + ')');
  assert.deepStrictEqual(errors, []);
  await context.close();
}

async function loadingFromTheFirstPaint(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({...VIEWPORTS[0], hasTouch: true, isMobile: true});
  const client = await page.createCDPSession();
  await client.send('Network.emulateNetworkConditions', {offline: false, latency: 150,
                                                         downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8});
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  const first = await page.evaluate(() => ({
    title: document.getElementById('title').textContent,
    shown: !document.getElementById('loading').hidden && document.getElementById('progress').getBoundingClientRect().width > 0,
  }));
  assert.deepStrictEqual(first, {title: 'Quibo the Phantom Thief', shown: true}, 'the name and the bar from the first paint');
  const seen = [];
  while (!(await page.evaluate(() => window.firstFrameAt))) {
    seen.push(Number(await page.evaluate(() => document.getElementById('progress').getAttribute('aria-valuenow'))));
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  assert.ok(seen.some((v) => v > 0 && v < 100), 'the bar moves while the bytes come: ' + seen.join(' '));
  assert.ok(seen.every((v, i) => i === 0 || v >= seen[i - 1]), 'and never back');
  assert.strictEqual(await page.evaluate(() => document.getElementById('loading').hidden), true, 'gone with the first frame');
  await context.close();
}

(async () => {
  const server = await serve(webDir);
  const url = 'http://127.0.0.1:' + server.address().port + '/index.html?lang=en&trace=1';
  const {browser} = await launch();
  try {
    await loadingFromTheFirstPaint(browser, url);
    for (const viewport of VIEWPORTS)
      await nothingOverTheFrame(browser, url, viewport);
    await keysTaken(browser, url);
    await fullScreenRefused(browser, url);
  } finally {
    await browser.close();
    server.close();
  }
  fs.rmSync(work, {recursive: true, force: true});
  console.log('page: its name and progress from the first paint; nothing over the frame; only the game\'s keys; a refused full screen changes nothing');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
