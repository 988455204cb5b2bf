// The game pauses when its tab is hidden or its window loses focus, and goes on when it comes back:
// on the title, which moves all the time, the canvas stands still while the page says it is hidden
// (its visibility change) and while the window is blurred, and moves again after each comes back.
// The page keeps its animation frames throughout (a blurred window still has them), so a still
// picture is the game's pause, not the browser's.
//   node pause.test.js WEB_DIR DESKTOP_QUIBO
'use strict';
const assert = require('assert');
const path = require('path');
const {PNG} = require('pngjs');
const {openOnPhone} = require('./support/phone');

const webDir = path.resolve(process.argv[2]);
const APART = 60;   // frames between the two pictures compared

// The canvas as it shows, without the page's own button above it.
async function canvasPixels(page) {
  await page.evaluate(() => { document.getElementById('fullscreen').hidden = true; });
  const shot = await page.screenshot();
  await page.evaluate(() => { document.getElementById('fullscreen').hidden = false; });
  return PNG.sync.read(shot).data;
}

// Whether the canvas changes over APART frames.
async function moves(game) {
  const before = await canvasPixels(game.page);
  await game.frames(APART);
  return !before.equals(await canvasPixels(game.page));
}

const away = {
  hidden: () => {
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    Object.defineProperty(document, 'hidden', {value: true, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  },
  blurred: () => window.dispatchEvent(new FocusEvent('blur')),
};
const back = {
  hidden: () => {
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  },
  blurred: () => window.dispatchEvent(new FocusEvent('focus')),
};

(async () => {
  const {page, game, errors, close} = await openOnPhone(webDir);
  try {
    await game.frames(90);
    assert.ok(await moves(game), 'the title moves while the game runs');
    for (const how of ['hidden', 'blurred']) {
      await page.evaluate(away[how]);
      await game.frames(5);
      assert.ok(!(await moves(game)), 'the game stands still while its page is ' + how);
      await page.evaluate(back[how]);
      await game.frames(5);
      assert.ok(await moves(game), 'the game goes on when its page is no longer ' + how);
    }
    assert.deepStrictEqual(errors, [], 'the page logs no error');
  } finally {
    await close();
  }
  console.log('pause: still while hidden and while blurred, going on after each');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
