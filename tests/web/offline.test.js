// The offline worker keeps one whole build and takes a new one whole:
// - after the first visit, every file build.js names is kept under the build's version, and the
//   page starts and plays with no network;
// - a build half uploaded (build.js names a page the server does not have yet) is not taken: the
//   page stays the last whole version and plays;
// - a whole new build (a served file changed, build.js listing it anew): one reload online brings
//   its bytes, the old version's cache is dropped, and offline the new version plays;
// and a file that cannot be fetched is told on the page, with a Reload button that stays.
//   node offline.test.js WEB_DIR DESKTOP_QUIBO
'use strict';
const assert = require('assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {launch, PHONE, watchErrors} = require('./support/browser');
const {serve} = require('./support/server');
const {Game} = require('./support/game');

const webDir = path.resolve(process.argv[2]);
const LIST_BUILD = path.join(__dirname, '..', '..', 'platform', 'web', 'list-build.py');
const MARK = '<meta name="quibo-test-build" content="new">';

// build.js as the page reads it.
function buildOf(dir) {
  const text = fs.readFileSync(path.join(dir, 'build.js'), 'utf8');
  return JSON.parse(text.replace(/^self\.quiboBuild = /, '').replace(/;\s*$/, ''));
}

function relist(dir) {
  execFileSync('python3', [LIST_BUILD, dir, ...Object.keys(buildOf(dir).files)]);
  return buildOf(dir).version;
}

// What the page now shown is: its build's version, whether it is the changed page, the worker's caches.
async function shown(page) {
  return page.evaluate(async () => ({
    version: window.quiboBuild.version,
    marked: Boolean(document.querySelector('meta[name="quibo-test-build"]')),
    controlled: Boolean(navigator.serviceWorker.controller),
    current: await caches.open('quibo-current').then((c) => c.match('version')).then((r) => (r ? r.text() : null)),
    caches: (await caches.keys()).filter((name) => name !== 'quibo-current').sort(),
  }));
}

// Reloads and plays: the title, then Start, to the room select.
async function reloadAndPlay(page) {
  const game = new Game(page);
  await page.reload();
  await game.scene(0);
  await game.frames(60);
  await game.tap(227, 177);
  await game.scene(1);
}

async function keptAndUpdated(browser, url, dir) {
  const first = buildOf(dir).version;
  const page = await browser.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.setViewport(PHONE);
  const game = new Game(page);
  await page.goto(url);
  await game.scene(0);
  await page.waitForFunction(async (version) => {
    const kept = await caches.open('quibo-current').then((c) => c.match('version'));
    return navigator.serviceWorker.controller && kept && (await kept.text()) === version;
  }, {timeout: 90000, polling: 200}, first);
  const files = await page.evaluate(async (names, version) => {
    const cache = await caches.open('quibo-' + version);
    return (await Promise.all(names.map((n) => cache.match(n)))).filter(Boolean).length;
  }, Object.keys(buildOf(dir).files), first);
  assert.strictEqual(files, Object.keys(buildOf(dir).files).length, 'every file of the build is kept');

  // Offline, from the kept version.
  await page.setOfflineMode(true);
  await reloadAndPlay(page);
  assert.deepStrictEqual(await shown(page), {version: first, marked: false, controlled: true, current: first,
                                             caches: ['quibo-' + first]});
  await page.setOfflineMode(false);

  // Half uploaded: build.js names the changed page, the server still has the old one.
  const index = path.join(dir, 'index.html');
  const original = fs.readFileSync(index, 'utf8');
  fs.writeFileSync(index, original.replace('</head>', MARK + '\n</head>'));
  const half = relist(dir);
  fs.writeFileSync(index, original);
  await reloadAndPlay(page);
  assert.deepStrictEqual(await shown(page), {version: first, marked: false, controlled: true, current: first,
                                             caches: ['quibo-' + first]}, 'a build half uploaded is not taken');

  // Whole: the changed page and its build.js.
  fs.writeFileSync(index, original.replace('</head>', MARK + '\n</head>'));
  const next = relist(dir);
  assert.strictEqual(next, half);
  await reloadAndPlay(page);
  assert.deepStrictEqual(await shown(page), {version: next, marked: true, controlled: true, current: next,
                                             caches: ['quibo-' + next]}, 'one reload brings the new build whole');

  await page.setOfflineMode(true);
  await reloadAndPlay(page);
  assert.deepStrictEqual(await shown(page), {version: next, marked: true, controlled: true, current: next,
                                             caches: ['quibo-' + next]}, 'offline, the new build plays');
  assert.deepStrictEqual(errors.filter((e) => !e.includes('ERR_INTERNET_DISCONNECTED')), [],
                         'the page logs no error, online or off');
  await page.close();
}

// A file that cannot be fetched (answered 404): the page says which, and its Reload button stays.
const UNFETCHABLE = ['quibo.js', 'quibo.wasm', 'quibo.data', 'quibo-assets.data'];

async function unfetchable(browser, url, file) {
  // A context of its own: no worker kept by the runs before answers past the interception.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (new URL(request.url()).pathname === '/' + file)
      request.respond({status: 404, body: ''});
    else
      request.continue();
  });
  const game = new Game(page);
  await page.goto(url);
  const failure = () => page.evaluate(() => {
    const visible = (id) => !document.getElementById(id).hidden && document.getElementById('loading').hidden === false;
    return {text: document.getElementById('failure').textContent, shown: visible('failure'), reload: visible('reload')};
  });
  await page.waitForFunction(() => !document.getElementById('reload').hidden, {timeout: 60000, polling: 50});
  await game.frames(240);   // it stays
  const told = await failure();
  assert.ok(told.shown && told.reload, file + ': the failure and the Reload button show: ' + JSON.stringify(told));
  assert.ok(told.text.startsWith('The game could not be loaded: ') && told.text.includes(file),
            file + ': the failure names the file: ' + told.text);
  assert.ok(!game.trace.some((l) => l.event === 'scene' && l.index !== -1), file + ': the game goes no further');
  const reloaded = page.waitForNavigation();
  await page.click('#reload');
  await reloaded;
  await context.close();
}

(async () => {
  // A copy of the build, since the test changes it.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quibo-offline-'));
  fs.cpSync(webDir, dir, {recursive: true});
  const server = await serve(dir);
  const url = 'http://127.0.0.1:' + server.address().port + '/index.html?lang=en&trace=1';
  const {browser} = await launch();
  try {
    await keptAndUpdated(browser, url, dir);
    for (const file of UNFETCHABLE)
      await unfetchable(browser, url, file);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }
  console.log('offline: a whole build kept and played offline; a half upload left, a new build taken whole; an unfetchable file told with a Reload that stays');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
