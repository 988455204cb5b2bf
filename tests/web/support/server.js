// The built page served on 127.0.0.1 (a free port) by the server `./run web` runs (tools/web/serve):
// gzip, validators, the page's cache headers.
'use strict';
const {spawn} = require('child_process');
const path = require('path');

const SERVE = path.join(__dirname, '..', '..', '..', 'tools', 'web', 'serve');

// Answers {address(), close()} once the server listens.
function serve(root) {
  const child = spawn('python3', [SERVE, root, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    let out = '';
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error('tools/web/serve ended (' + code + ')')));
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const match = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (!match)
        return;
      child.stdout.removeAllListeners('data');
      child.removeAllListeners('exit');
      const port = Number(match[1]);
      resolve({address: () => ({port}), close: () => child.kill()});
    });
  });
}

module.exports = {serve};
