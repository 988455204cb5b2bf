// The page in headless Chromium at a phone's viewport, played with real touch events: sound waits for
// the first touch (the browser's audio context runs only from then on), room 00 to a perfect clear
// (its two jewels taken by one two-finger touch, which must arrive as two touches), then a reload,
// after which the clear is still there: in the room select, drawn as the desktop draws it offscreen
// (within the picture rule), and in r.dat read back from IndexedDB. The page logs no error all along.
//   node journey.test.js WEB_DIR DESKTOP_QUIBO
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {launch, PHONE, watchErrors} = require('./support/browser');
const {serve} = require('./support/server');
const {Game} = require('./support/game');
const picture = require('./support/picture');
const {ROOM00_PERFECT, runScripted, check} = require('./support/desktop');
const {storedResults, waitForSaves} = require('./support/stored');

const [webDir, desktopQuibo] = process.argv.slice(2).map((p) => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quibo-journey-'));
// Frames are slow in software WebGL at a phone's pixels, so the waits are in frames, as in a script.
const SETTLE = 90;
const DESKTOP_SIZE = {width: 540, height: 720, deviceScaleFactor: 1, hasTouch: true, isMobile: true};

// Headless Chromium lets every audio context run at once; a phone's browser starts one suspended
// until the page is touched. The page gets the phone's rule here, so that the test sees the game
// resume its sound on the first touch.
function suspendNewAudioContexts(page) {
  return page.evaluateOnNewDocument(() => {
    const Browser = window.AudioContext;
    window.AudioContext = window.webkitAudioContext = class extends Browser {
      constructor(...args) {
        super(...args);
        this.suspend();
      }
    };
  });
}

// The state of the audio context SDL plays through, once the game has opened its sound device.
function audioState(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'not made'));
}

async function toRoomSelect(game, firstTouch = false) {
  await game.scene(0);
  await game.frames(SETTLE);
  if (firstTouch)
    assert.strictEqual(await audioState(game.page), 'suspended', 'no sound before the first touch');
  const since = game.trace.length;
  await game.tap(227, 177);   // Start
  if (firstTouch) {
    await game.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', {timeout: 30000, polling: 50})
      .catch(async () => assert.fail('sound starts with the first touch (the audio context is ' +
                                     await audioState(game.page) + ')'));
  }
  await game.scene(1, since);
  await game.frames(SETTLE);
}

async function playRoom00(game) {
  await game.startRoom00(SETTLE);
  await game.frames(30);
  const before = game.trace.length;
  await game.tapTogether([[360, 558], [360, 258]]);
  const result = await game.waitFor((l) => l.event === 'result', 'the result');
  const jewels = game.trace.slice(before).filter((l) => l.event === 'jewel');
  assert.strictEqual(jewels.length, 2, 'one touch of two fingers takes both jewels');
  assert.strictEqual(jewels[0].frame, jewels[1].frame, 'both fingers arrive in the same frame');
  return result;
}

// The canvas as it shows (the page's own controls lie beside it).
async function canvasPicture(page, file) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height};
  });
  await page.screenshot({path: file, clip: box, captureBeyondViewport: false});   // the page as it is composed now
  return picture.read(file);
}

// The desktop's offscreen frame of the room select after the same clear, at the canvas's pixels.
function desktopRoomSelect(size) {
  const dir = path.join(work, 'desktop');
  const args = ['--video', 'offscreen', '--fixed-step', '--lang', 'en', '--data-dir', 'data', '--size', size];
  check(runScripted([desktopQuibo], args, dir, ROOM00_PERFECT), 'the desktop clear of room 00');
  const toSelect = 'wait-for scene 0\nwait 150\ntap 227 177\nwait-for scene 1\nwait 150\nscreenshot select.png\nquit\n';
  check(runScripted([desktopQuibo], args, dir, toSelect), 'the desktop room select');
  return picture.read(path.join(dir, 'select.png'));
}

(async () => {
  const server = await serve(webDir);
  const url = 'http://127.0.0.1:' + server.address().port + '/index.html?lang=en&trace=1' + (process.env.QUIBO_WEB_QUERY || '');
  const {browser} = await launch();
  const errors = [];
  try {
    const page = await browser.newPage();
    watchErrors(page, errors);
    await page.setViewport(PHONE);
    await suspendNewAudioContexts(page);
    let game = new Game(page);
    await page.goto(url);
    await toRoomSelect(game, true);
    const result = await playRoom00(game);
    assert.strictEqual(result.room, 0);
    assert.strictEqual(result.state, 3, 'a perfect clear: ' + JSON.stringify(result));
    await waitForSaves(page);

    game = new Game(page);
    await page.reload();
    await toRoomSelect(game);
    await game.frames(SETTLE);

    // r.dat as IndexedDB kept it across the reload, read with the sqlite3 program.
    assert.strictEqual(await storedResults(page), '0|3|' + result.total + '\n', 'r.dat is in IndexedDB');

    // The room select shows the clear as the desktop does, at the desktop's own window size and with
    // the renderer the desktop's offscreen frames come from (SDL's software one, here in wasm).
    await page.setViewport(DESKTOP_SIZE);
    game = new Game(page);
    await page.goto(url + '&renderer=software');
    await toRoomSelect(game);
    await game.frames(SETTLE);
    const shown = await canvasPicture(page, path.join(work, 'select-web.png'));
    const reference = desktopRoomSelect(shown.width + 'x' + shown.height);
    const share = picture.apartShare(shown, reference);
    console.log('room select: ' + (100 * share).toFixed(2) + ' % of the pixels apart from the desktop frame');
    assert.ok(share <= picture.MOST_APART, 'the room select after the reload matches the desktop frame (' +
              (100 * share).toFixed(2) + ' % apart; pictures in ' + work + ')');
    assert.deepStrictEqual(errors, [], 'the page logs no error');
  } finally {
    await browser.close();
    server.close();
  }
  fs.rmSync(work, {recursive: true, force: true});
  console.log('journey: played, kept across a reload, drawn as on the desktop');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
