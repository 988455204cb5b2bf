// The page's saves under many tabs and without storage, in real Chromium tabs of the real page:
// - two tabs of one origin: tab B is open at the room select before tab A clears room 00; then B plays
//   room 00 and loses. Told of A's clear, B shows it as its best; not told (a browser without
//   BroadcastChannel), B's write is merged into the stored rows. Either way a new tab finds room 00
//   cleared with A's score;
// - the storage quota cut to one byte mid-game (CDP Storage.overrideQuotaForOrigin): the clear is
//   told as not saved on the game's screen; once the quota is back, the page stores the clear by itself;
// - no IndexedDB at all, an IndexedDB that refuses to open, a quota of one byte from the first visit:
//   the game starts and plays unsaved, and says so on its screen in the player's language.
//   node saves.test.js WEB_DIR DESKTOP_QUIBO
'use strict';
const assert = require('assert');
const path = require('path');
const {launch, PHONE, watchErrors} = require('./support/browser');
const {serve} = require('./support/server');
const {Game} = require('./support/game');
const {storedResults, waitForSaves, savesWritten} = require('./support/stored');

const webDir = path.resolve(process.argv[2]);
// The first lines of the game's own notices, as the trace says what is drawn.
const NOT_SAVED = 'Not saved: the browser\'s storage for the game is full.';
const NO_STORAGE = 'Not saved: this browser keeps no data for the game.';
const NO_STORAGE_JA = '保存できません：このブラウザはデータを保存できません。';

async function open(browser, url, beforeLoad) {
  const page = await browser.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.setViewport(PHONE);
  if (beforeLoad)
    await page.evaluateOnNewDocument(beforeLoad);
  const game = new Game(page);
  await page.goto(url);
  return {page, game, errors};
}

// Both jewels at once: a perfect clear.
async function clearRoom00(game) {
  await game.startRoom00();
  await game.frames(30);
  const since = game.trace.length;
  await game.tapTogether([[360, 558], [360, 258]]);
  return game.waitFor((l) => l.event === 'result', 'the result', since);
}

// The green jewel, then the laser beside it until no life is left: a loss with points.
async function loseRoom00(game) {
  await game.startRoom00();
  await game.frames(30);
  const since = game.trace.length;
  await game.tap(360, 558);
  await game.frames(20);
  // A touch while the caution slides in counts for nothing: the laser is touched until each life is gone.
  const traps = () => game.trace.slice(since).filter((l) => l.event === 'trap').length;
  for (let tap = 0; tap < 30 && traps() < 3; tap++) {
    await game.tap(160, 558);
    await game.frames(30);
  }
  return game.waitFor((l) => l.event === 'result', 'the result', since);
}

// The game's notice over its screen, told in the trace as it appears; it stays until touched (the
// shared run's own tests hold that).
function toldOnScreen(game, firstLine) {
  return game.waitFor((l) => l.event === 'notice' && l.text.split('\n')[0] === firstLine, 'the notice "' + firstLine + '"', 0, 90000);
}

async function twoTabs(browser, url, told) {
  const withoutChannel = () => { delete window.BroadcastChannel; };
  const b = await open(browser, url, told ? null : withoutChannel);
  await b.game.toRoomSelect();

  const a = await open(browser, url);
  await a.game.toRoomSelect();
  const writtenBefore = await savesWritten(a.page);
  const clear = await clearRoom00(a.game);
  assert.strictEqual(clear.state, 3, 'tab A clears room 00 perfectly: ' + JSON.stringify(clear));
  await waitForSaves(a.page, writtenBefore);
  await a.page.close();

  await b.page.bringToFront();
  const writtenByB = await savesWritten(b.page);
  const loss = await loseRoom00(b.game);
  assert.strictEqual(loss.state, 0, 'tab B loses room 00: ' + JSON.stringify(loss));
  assert.ok(loss.total > 0 && loss.total < clear.total, 'a loss with points, fewer than the clear: ' + JSON.stringify(loss));
  if (told)
    assert.strictEqual(loss.best, clear.total, 'tab B shows tab A\'s clear as the best');
  else
    await waitForSaves(b.page, writtenByB);   // tab B, knowing nothing of it, writes its own row
  await b.game.frames(30);

  const c = await open(browser, url);
  await c.game.toRoomSelect();
  assert.strictEqual(await storedResults(c.page), '0|3|' + clear.total + '\n', 'a new tab finds room 00 cleared');
  assert.deepStrictEqual(a.errors.concat(b.errors, c.errors), [], 'the tabs log no error');
  await b.page.close();
  await c.page.close();
}

// The quota is the browser's when it first opens the origin's storage: it is cut before the page
// opens, in a profile whose saves a visit before made (so the saves open and read as ever, and only
// the writes meet the quota).
async function quotaMidGame(url) {
  const origin = new URL(url).origin;
  const first = await launch();
  try {
    const {page, game} = await open(first.browser, url);
    await game.toRoomSelect();
    await waitForSaves(page);
  } finally {
    await first.browser.close();
  }

  const {browser} = await launch(first.userDataDir);
  try {
    const page = await browser.newPage();
    const client = await page.createCDPSession();
    await client.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 1});
    const errors = [];
    watchErrors(page, errors);
    await page.setViewport(PHONE);
    const game = new Game(page);
    await page.goto(url);
    await game.toRoomSelect();
    assert.ok(await page.evaluate(() => Module.quiboSaves.kept), 'the saves opened and read');
    const clear = await clearRoom00(game);
    assert.strictEqual(clear.state, 3);
    await toldOnScreen(game, NOT_SAVED);
    assert.strictEqual(await storedResults(page), '', 'nothing of the clear is stored while the quota holds');

    // The quota back: the page tries again by itself and stores what it could not store before.
    await client.send('Storage.overrideQuotaForOrigin', {origin});
    await waitForSaves(page, await savesWritten(page));
    assert.strictEqual(await storedResults(page), '0|3|' + clear.total + '\n', 'the clear is stored once it can be');
    assert.deepStrictEqual(errors, [], 'a refused write is no error of the page');
  } finally {
    await browser.close();
  }
}

const WITHOUT_STORAGE = [
  {name: 'no IndexedDB', notice: NO_STORAGE,
   before: () => { Object.defineProperty(window, 'indexedDB', {value: undefined}); }},
  {name: 'no IndexedDB, in Japanese', notice: NO_STORAGE_JA, lang: 'ja',
   before: () => { Object.defineProperty(window, 'indexedDB', {value: undefined}); }},
  {name: 'an IndexedDB that refuses to open', notice: NO_STORAGE,
   before: () => { Object.defineProperty(window, 'indexedDB', {value: {open: () => { throw new Error('storage refused'); }}}); }},
  // The database opens empty; its first write meets the quota.
  {name: 'a quota of one byte from the first visit', notice: NOT_SAVED, quota: 1},
];

async function withoutStorage(browser, url, how) {
  const page = await browser.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.setViewport(PHONE);
  if (how.before)
    await page.evaluateOnNewDocument(how.before);
  if (how.quota) {
    const client = await page.createCDPSession();
    await client.send('Storage.overrideQuotaForOrigin', {origin: new URL(url).origin, quotaSize: how.quota});
  }
  const game = new Game(page);
  await page.goto(how.lang ? url.replace('lang=en', 'lang=' + how.lang) : url);
  await game.toRoomSelect();
  await toldOnScreen(game, how.notice);
  await game.startRoom00();   // and it plays on
  assert.strictEqual(await storedResults(page).catch(() => null), null, 'no results stored');
  assert.deepStrictEqual(errors, [], 'storage refused is no error of the page');
  await page.close();
}

(async () => {
  const server = await serve(webDir);
  const url = 'http://127.0.0.1:' + server.address().port + '/index.html?lang=en&trace=1';
  const cases = [
    {name: 'two tabs, told', run: (browser) => twoTabs(browser, url, true)},
    {name: 'two tabs, not told', run: (browser) => twoTabs(browser, url, false)},
    {name: 'a quota of one byte mid-game', own: true, run: () => quotaMidGame(url)},
    ...WITHOUT_STORAGE.map((c) => ({name: c.name, run: (browser) => withoutStorage(browser, url, c)})),
  ];
  const only = process.env.QUIBO_WEB_CASE;
  try {
    for (const c of cases) {
      if (only && !c.name.includes(only))
        continue;
      try {
        if (c.own) {
          await c.run();
        } else {
          const {browser} = await launch();   // each case in a fresh profile: an empty IndexedDB
          try {
            await c.run(browser);
          } finally {
            await browser.close();
          }
        }
        console.log('ok: ' + c.name);
      } catch (error) {
        error.message = c.name + ': ' + error.message;
        throw error;
      }
    }
  } finally {
    server.close();
  }
  console.log('saves: two tabs keep both bests; a refused write is told on screen and stored later; no storage plays on, told');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
