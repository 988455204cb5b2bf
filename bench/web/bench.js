// The measurements of bench/web/run; reads bench_game's table (the desktop's frames) on stdin.
//   node bench.js WEB_DIR < bench_game output
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {launch, PHONE} = require('../../tests/web/support/browser');
const {serve} = require('../../tests/web/support/server');
const {Game} = require('../../tests/web/support/game');

const webDir = path.resolve(process.argv[2]);
const TARGET_BYTES = 3 * 1000 * 1000;
const RUNS = 11;
const FRAMES = Number(process.env.QUIBO_BENCH_WEB_FRAMES || 300);
const LATE_MS = 25;
const TALL = {width: 1080, height: 1920, deviceScaleFactor: 1, hasTouch: true, isMobile: true};

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(values, p) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.round(p * (sorted.length - 1)))];
}

// The desktop's 95th percentiles from bench_game's "Drawn offscreen" table, by scene.
function desktopFrames(table) {
  const p95 = {};
  for (const line of table.split('\n')) {
    const cells = line.split('|').map((c) => c.trim());
    if (cells.length > 7 && cells[2] === '1080 x 1920' && !isNaN(Number(cells[6])))
      p95[cells[1]] = Number(cells[6]);
  }
  return p95;
}

async function page(browser, viewport, url) {
  const tab = await browser.newPage();
  await tab.setViewport(viewport);
  const game = new Game(tab);
  await tab.goto(url);
  return {tab, game};
}

// Every file the page asks for, compressed as a server would send it.
async function transferred(browser, base) {
  const tab = await browser.newPage();
  await tab.setViewport(PHONE);
  const files = new Set();
  tab.on('request', (request) => files.add(new URL(request.url()).pathname));
  await tab.goto(base + '/index.html');
  await tab.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, {timeout: 120000});
  await new Promise((resolve) => setTimeout(resolve, 2000));
  await tab.close();
  files.add('/sw.js');   // fetched by the worker's registration, which the page's requests do not show
  const sizes = [...files].map((name) => {
    const file = path.join(webDir, name === '/' ? 'index.html' : name);
    return fs.existsSync(file) ? [name, zlib.gzipSync(fs.readFileSync(file), {level: 9}).length] : [name, 0];
  });
  return sizes;
}

async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();   // nothing kept from an earlier run
  const tab = await context.newPage();
  await tab.setViewport(PHONE);
  await tab.goto(url);
  const at = await tab.waitForFunction(() => window.firstFrameAt, {timeout: 120000, polling: 10});
  const ms = await at.jsonValue();
  await context.close();
  return ms;
}

// Intervals between the page's animation frames, one game frame each.
async function frameTimes(tab, count) {
  return tab.evaluate((n) => new Promise((resolve) => {
    const times = [];
    let last = 0;
    const step = (now) => {
      if (last)
        times.push(now - last);
      last = now;
      if (times.length < n)
        requestAnimationFrame(step);
      else
        resolve(times);
    };
    requestAnimationFrame(step);
  }), count);
}

async function resultScreen(browser, base) {
  const {tab, game} = await page(browser, TALL, base + '/index.html?lang=en&trace=1&room=0' + (process.env.QUIBO_WEB_QUERY || ''));
  const entered = (await game.scene(3)).frame;
  await game.frames(90);
  await game.turnSpeechPages(entered);
  await game.startMission();
  await game.frames(30);
  await game.tapTogether([[360, 558], [360, 258]]);
  await game.waitFor((l) => l.event === 'result', 'the result');
  await game.frames(120);
  return tab;
}

(async () => {
  const desktop = desktopFrames(fs.readFileSync(0, 'utf8'));
  const server = await serve(webDir);
  const base = 'http://127.0.0.1:' + server.address().port;
  const {browser} = await launch();
  try {
    const sizes = await transferred(browser, base);
    const total = sizes.reduce((sum, [, bytes]) => sum + bytes, 0);
    console.log('| file | bytes (gzip) |\n|---|---:|');
    for (const [name, bytes] of sizes)
      console.log('| ' + name + ' | ' + bytes + ' |');
    console.log('| all | ' + total + ' (' + (total / TARGET_BYTES).toFixed(2) + ' of 3 MB) |\n');

    const game = [], floor = [];
    for (let i = 0; i < RUNS; i++) {   // side by side, one of each in turn
      game.push(await firstFrame(browser, base + '/index.html?lang=en'));
      floor.push(await firstFrame(browser, base + '/floor.html'));
    }
    console.log('first frame after navigation (median of ' + RUNS + '): game ' + median(game).toFixed(0) + ' ms, floor ' +
                median(floor).toFixed(0) + ' ms, ' + (median(game) / median(floor)).toFixed(2) + 'x the floor\n');

    console.log('| scene at 1080 x 1920 | frames | median (ms) | 95th pct (ms) | late (over 25 ms) | desktop offscreen 95th pct (ms) | browser / desktop |');
    console.log('|---|---:|---:|---:|---:|---:|---:|');
    const report = (scene, times) => {
      const p95 = percentile(times, 0.95);
      const reference = desktop[scene];
      // An interval of one and a half display frames or more: at least one display frame missed
      // (the intervals themselves wander a tenth of a millisecond around 16.7 ms).
      const late = times.filter((t) => t > LATE_MS).length;
      console.log('| ' + scene + ' | ' + times.length + ' | ' + median(times).toFixed(2) + ' | ' + p95.toFixed(2) + ' | ' + late + ' | ' +
                  (reference ? reference.toFixed(2) : '?') + ' | ' + (reference ? (p95 / reference).toFixed(2) : '?') + ' |');
    };
    const room = await page(browser, TALL, base + '/index.html?lang=en&trace=1&room=15' + (process.env.QUIBO_WEB_QUERY || ''));
    await room.game.scene(3);
    await room.game.frames(120);
    await room.game.tap(360, 53);   // the breaker: the lights go out and play begins
    await room.game.mode(3);
    await room.game.frames(30);
    report('room 15 in play', await frameTimes(room.tab, FRAMES));
    await room.tab.close();
    const result = await resultScreen(browser, base);
    report('result screen', await frameTimes(result, FRAMES));
    await result.close();
  } finally {
    await browser.close();
    server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
