// The desktop program run as the desktop tests run it: a script, a fixed frame step, a trace.
'use strict';
const {spawnSync} = require('child_process');
const fs = require('fs');
const path = require('path');

// Room 00 from the title to a perfect clear: the start button, the room's tile, its five pages of
// speech, the breaker, then both jewels.
const ROOM00_PERFECT = [
  'wait-for scene 0', 'tap 227 177', 'wait-for scene 1', 'tap 157 661', 'wait-for scene 3',
  'wait 90', 'tap 360 480', 'wait 90', 'tap 360 480', 'wait 90', 'tap 360 480', 'wait 90', 'tap 360 480',
  'wait 90', 'tap 360 480', 'wait 90', 'tap 360 53', 'wait-for mode 3',
  'tap 360 558', 'wait 20', 'tap 360 258', 'wait-for mode 9', 'wait 5', 'quit', '',
].join('\n');

// Runs `command args` in `dir` with `script` as script.txt; answers the finished process.
function runScripted(command, args, dir, script) {
  fs.mkdirSync(dir, {recursive: true});
  fs.writeFileSync(path.join(dir, 'script.txt'), script);
  return spawnSync(command[0], command.slice(1).concat(args, ['--script', 'script.txt']),
                   {cwd: dir, encoding: 'utf8', timeout: 300000});
}

function check(result, what) {
  if (result.error || result.status !== 0)
    throw new Error(what + ' failed (' + (result.error || 'status ' + result.status) + '):\n' + result.stderr);
  return result;
}

module.exports = {ROOM00_PERFECT, runScripted, check};
