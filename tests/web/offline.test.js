// The page after its first visit starts with no network (its offline worker keeps the build); where
// the browser keeps no storage the player is told once and the game goes on unsaved; where the assets
// past the logo cannot be fetched the player is told once and the game waits on its logo.
//   node offline.test.js WEB_DIR DESKTOP_QUIBO
'use strict';
const assert = require('assert');
const path = require('path');
const {launch, PHONE, watchErrors} = require('./support/browser');
const {serve} = require('./support/server');
const {Game} = require('./support/game');

const webDir = path.resolve(process.argv[2]);

async function offlineStart(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.setViewport(PHONE);
  let game = new Game(page);
  await page.goto(url);
  await game.scene(0);
  // The worker has kept every file of the build.
  await page.waitForFunction(async () => {
    const kept = await caches.open('quibo-web');
    const files = ['index.html', 'page.js', 'quibo.js', 'quibo.wasm', 'quibo.data', 'quibo-assets.json',
                   'quibo-assets.data'];
    const found = await Promise.all(files.map((f) => kept.match(f)));
    return navigator.serviceWorker.controller && found.every(Boolean);
  }, {timeout: 60000, polling: 200});

  await page.setOfflineMode(true);
  game = new Game(page);
  await page.reload();
  await game.scene(0);
  await game.frames(90);
  await game.tap(227, 177);   // Start: the game plays on
  await game.scene(1);
  assert.deepStrictEqual(errors, [], 'the page logs no error, online or off');
  await page.close();
}

async function noStorage(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.setViewport(PHONE);
  // As in a private window that refuses IndexedDB.
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {value: {open: () => { throw new Error('storage refused'); }}});
  });
  let warnings = 0;
  page.on('console', (message) => {
    if (message.text().startsWith('the saves cannot be kept'))
      warnings++;
  });
  const game = new Game(page);
  await page.goto(url);
  await game.scene(0);
  await game.frames(90);
  await game.tap(227, 177);   // the title and the room select write the stores: no second notice
  await game.scene(1);
  await game.frames(30);
  const notice = await page.evaluate(() => {
    const shown = document.getElementById('notice');
    return {text: shown.textContent, told: Module.quiboSaves.told};   // shown for a few seconds, then hidden
  });
  assert.ok(notice.told, 'the saves know they are not kept');
  assert.strictEqual(warnings, 1, 'said once');
  assert.strictEqual(notice.text, 'This browser cannot keep your progress; the game goes on without saving.');
  assert.deepStrictEqual(errors, [], 'a refused storage is no error of the page');
  await page.close();
}

async function noLaterAssets(browser, url) {
  // A context of its own: the offline worker kept by the runs before would fetch past the page's
  // interception, and answer from its copy.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url().includes('quibo-assets.data'))
      request.respond({status: 404, body: ''});
    else
      request.continue();
  });
  let warnings = 0;
  page.on('console', (message) => {
    if (message.text().startsWith('the game\'s assets cannot be loaded'))
      warnings++;
  });
  const game = new Game(page);
  await page.goto(url);
  await game.scene(-1);   // the logo
  await page.waitForFunction(() => !document.getElementById('notice').hidden, {timeout: 60000, polling: 50});
  await game.frames(120);   // far longer than the logo shows
  const state = await page.evaluate(() => ({text: document.getElementById('notice').textContent,
                                            ready: Boolean(Module.quiboLaterAssetsReady)}));
  assert.strictEqual(state.text, 'The game\'s files could not be loaded; reload the page to try again.');
  assert.strictEqual(warnings, 1, 'said once');
  assert.ok(!state.ready, 'no assets in the file system');
  assert.ok(!game.trace.some((l) => l.event === 'scene' && l.index !== -1), 'the game stays on its logo');
  await context.close();
}

(async () => {
  const server = await serve(webDir);
  const url = 'http://127.0.0.1:' + server.address().port + '/index.html?lang=en&trace=1';
  const {browser} = await launch();
  try {
    await offlineStart(browser, url);
    await noStorage(browser, url);
    await noLaterAssets(browser, url);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('offline: starts without network; without storage: told once, plays on; without its assets: told once, waits on its logo');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
