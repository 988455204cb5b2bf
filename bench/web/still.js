// The CPU time a screen of the page costs in 10 s in headless Chromium, for the screens of
// bench/still/run: the game drawing only the frames that change, the same build drawing every
// animation frame (?frames=every), and the floor page presenting one picture at every animation
// frame (floor.html?loop=1; its own picture, centred). Each run is a fresh browser; the CPU time is that of all the browser's
// processes (page, GPU, browser), from the kernel's per-thread counters, over the same 10 s once the
// screen shows.
//   node still.js WEB_DIR [RUNS]
'use strict';
const fs = require('fs');
const path = require('path');
const {launch} = require('../../tests/web/support/browser');
const {serve} = require('../../tests/web/support/server');
const {Game} = require('../../tests/web/support/game');

const webDir = path.resolve(process.argv[2]);
const RUNS = Number(process.argv[3] || 3);
const SECONDS = Number(process.env.QUIBO_BENCH_STILL_SECONDS || 10);
const VIEW = {width: 540, height: 720, deviceScaleFactor: 1, hasTouch: true, isMobile: true};

// Nanoseconds on a CPU of every thread of the process and of all its descendants.
function treeCpu(root) {
  const parents = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name))
      continue;
    try {
      const stat = fs.readFileSync('/proc/' + name + '/stat', 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch (e) { /* gone */ }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = parents.get(p))
      if (p === root)
        return true;
    return false;
  };
  let total = 0;
  for (const pid of parents.keys()) {
    if (!inTree(pid))
      continue;
    try {
      for (const task of fs.readdirSync('/proc/' + pid + '/task'))
        total += Number(fs.readFileSync('/proc/' + pid + '/task/' + task + '/schedstat', 'utf8').split(' ')[0]);
    } catch (e) { /* gone */ }
  }
  return total;
}

const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function roomZeroAtTheBreaker(game) {
  const entered = (await game.scene(3, 0)).frame;
  await game.frames(90);
  await game.turnSpeechPages(entered);
}

// The title's buttons take touches once it has settled.
async function onTheTitle(game) {
  await game.scene(0);
  await game.frames(150);
}

const screens = [
  {name: 'the title (moves)', query: '', reach: onTheTitle},
  {name: 'the options', query: '', reach: async (g) => { await onTheTitle(g); await g.tap(50, 911); }},
  {name: 'the room select', query: '', reach: async (g) => {
    await onTheTitle(g);
    const since = g.trace.length;
    await g.tap(227, 177);
    await g.scene(1, since);
  }},
  {name: 'room 00 lit, waiting for the breaker', query: '&room=0', reach: roomZeroAtTheBreaker},
  {name: 'the result, after its animation', query: '&room=0', reach: async (g) => {
    await roomZeroAtTheBreaker(g);
    await g.startMission();
    await g.frames(30);
    const since = g.trace.length;
    await g.tapTogether([[360, 558], [360, 258]]);
    await g.waitFor((l) => l.event === 'result', 'the result', since);
    await g.frames(180);
  }},
];

async function measure(base, screen, kind) {
  const {browser} = await launch();
  try {
    const tab = await browser.newPage();
    await tab.setViewport(VIEW);
    if (kind === 'floor') {
      await tab.goto(base + '/floor.html?loop=1');
      await tab.waitForFunction(() => window.firstFrameAt, {timeout: 60000});
    } else {
      const game = new Game(tab);
      await tab.goto(base + '/index.html?lang=en&trace=1' + screen.query + (kind === 'every' ? '&frames=every' : ''));
      await screen.reach(game);
      await game.frames(120);
    }
    await wait(500);
    const root = browser.process().pid;
    const before = treeCpu(root);
    await wait(SECONDS * 1000);
    return (treeCpu(root) - before) / 1e9;
  } finally {
    await browser.close();
  }
}

function stats(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  return {median: sorted[Math.floor((sorted.length - 1) / 2)], low: sorted[0], high: sorted[sorted.length - 1]};
}

(async () => {
  const server = await serve(webDir);
  const base = 'http://127.0.0.1:' + server.address().port;
  const results = new Map();
  try {
    const record = (key, seconds, run) => {
      results.set(key, (results.get(key) || []).concat([seconds]));
      console.error('run ' + (run + 1) + ': ' + key + ': ' + seconds.toFixed(3));
    };
    for (let run = 0; run < RUNS; run++) {
      // The floor shows the same whatever the screen: once a run, first or last in turn.
      if (run % 2 === 0)
        record('floor', await measure(base, null, 'floor'), run);
      for (const screen of screens) {
        for (const kind of run % 2 === 0 ? ['skip', 'every'] : ['every', 'skip'])
          record(screen.name + '/' + kind, await measure(base, screen, kind), run);
      }
      if (run % 2 === 1)
        record('floor', await measure(base, null, 'floor'), run);
    }
  } finally {
    server.close();
  }
  const fmt = (s) => s.median.toFixed(3) + ' [' + s.low.toFixed(3) + '–' + s.high.toFixed(3) + ']';
  console.log('CPU time in ' + SECONDS + ' s of all of headless Chromium\'s processes, median of ' + RUNS +
              ' runs (lowest to highest); 540 x 720 page, WebGL through SwiftShader; load average ' +
              fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ') + '.\n');
  console.log('| screen | changed frames only (s) | every frame drawn (s) | floor page, a present each animation frame (s) | only / every | only / floor | only / the title\'s only |');
  console.log('|---|---:|---:|---:|---:|---:|---:|');
  const title = stats(results.get(screens[0].name + '/skip')).median;
  for (const screen of screens) {
    const skip = stats(results.get(screen.name + '/skip'));
    const every = stats(results.get(screen.name + '/every'));
    const floor = stats(results.get('floor'));
    console.log('| ' + screen.name + ' | ' + fmt(skip) + ' | ' + fmt(every) + ' | ' + fmt(floor) + ' | ' +
                (skip.median / every.median).toFixed(2) + ' | ' + (skip.median / floor.median).toFixed(2) + ' | ' +
                (skip.median / title).toFixed(2) + ' |');
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
