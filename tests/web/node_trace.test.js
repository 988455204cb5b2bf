// The browser build under node, with no video, plays room 00's script to a perfect clear and writes
// the same trace, line for line, as the desktop program.
//   node node_trace.test.js WEB_DIR DESKTOP_QUIBO
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {ROOM00_PERFECT, runScripted, check} = require('./support/desktop');

const [webDir, desktopQuibo] = process.argv.slice(2).map((p) => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quibo-node-trace-'));
const common = ['--video', 'none', '--fixed-step', '--seed', '7', '--lang', 'en', '--data-dir', 'data',
                '--trace', 'trace.jsonl'];

const webRun = path.join(work, 'web');
fs.mkdirSync(webRun);
// The page's data is found beside the working folder, as a page finds it beside itself.
fs.symlinkSync(path.join(webDir, 'quibo.data'), path.join(webRun, 'quibo.data'));
check(runScripted(['node', '--no-experimental-fetch', path.join(webDir, 'quibo.js')], common, webRun, ROOM00_PERFECT),
      'the browser build under node');
check(runScripted([desktopQuibo], common, path.join(work, 'desktop'), ROOM00_PERFECT), 'the desktop program');

const lines = (dir) => fs.readFileSync(path.join(work, dir, 'trace.jsonl'), 'utf8').split('\n');
const web = lines('web'), desktop = lines('desktop');
assert.ok(desktop.some((l) => l.startsWith('{"frame"') && l.includes('"event":"result","room":0,"state":3')),
          'the desktop run ends in a perfect clear');
for (let i = 0; i < Math.max(web.length, desktop.length); i++)
  assert.strictEqual(web[i], desktop[i], 'line ' + (i + 1) + ' of the traces');
// Both saved the clear in r.dat, through the same store code on each side.
assert.ok(fs.statSync(path.join(webRun, 'data', 'r.dat')).size > 0, 'r.dat written under node');
fs.rmSync(work, {recursive: true, force: true});
console.log('the traces are the same, ' + desktop.length + ' lines');
