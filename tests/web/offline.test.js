// The page after its first visit starts with no network (its offline worker keeps the build), and
// where the browser keeps no storage the player is told once and the game goes on unsaved.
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
    const files = ['index.html', 'page.js', 'quibo.js', 'quibo.wasm', 'quibo.data'];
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

(async () => {
  const server = await serve(webDir);
  const url = 'http://127.0.0.1:' + server.address().port + '/index.html?lang=en&trace=1';
  const {browser} = await launch();
  try {
    await offlineStart(browser, url);
    await noStorage(browser, url);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('offline: starts without network; without storage: told once, plays on');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
