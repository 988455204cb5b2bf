// Debian's chromium, headless, driven by puppeteer-core; the page at a phone's viewport, with touch.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

function chromiumPath() {
  for (const candidate of ['/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (fs.existsSync(candidate))
      return candidate;
  }
  throw new Error('chromium is not installed (./run installs it)');
}

// A fresh profile each launch unless one is given, so a test starts with an empty IndexedDB.
async function launch(profile) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');   // chromium refuses to run as root inside its sandbox
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'quibo-chromium-'));
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args, userDataDir});
  return {browser, userDataDir};
}

// Everything the page logs that is an error: console errors and uncaught exceptions.
function watchErrors(page, errors) {
  page.on('console', (message) => {
    if (message.type() === 'error')
      errors.push('console: ' + message.text());
  });
  page.on('pageerror', (error) => errors.push('page: ' + error.message));
  page.on('requestfailed', (request) => errors.push('request: ' + request.url() + ' ' + request.failure().errorText));
}

module.exports = {PHONE, launch, watchErrors};
