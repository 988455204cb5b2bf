// The canvas is laid out again when the phone turns: in landscape and back in portrait it keeps the
// shape of its pixels (the game's frame is never stretched), is centred, fills the viewport one way
// and draws at the device pixels of its box (not a scaled-down copy of the first size); touches still
// land where the game draws: Start, tapped in landscape, opens the room select, and room 00's tile,
// tapped back in portrait, opens the room.
//   node turn.test.js WEB_DIR DESKTOP_QUIBO
'use strict';
const assert = require('assert');
const path = require('path');
const {PHONE} = require('./support/browser');
const {openOnPhone} = require('./support/phone');

const webDir = path.resolve(process.argv[2]);
const LANDSCAPE = {...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true};

async function checkLayout(game, viewport, what) {
  const l = await game.layout();
  const near = (a, b) => Math.abs(a - b) <= 1;
  assert.ok(Math.abs(l.width / l.height - l.pixelWidth / l.pixelHeight) < 0.01,
            what + ': the canvas keeps its shape (' + JSON.stringify(l) + ')');
  assert.ok(near(l.left, (viewport.width - l.width) / 2) && near(l.top, (viewport.height - l.height) / 2),
            what + ': the canvas is centred (' + JSON.stringify(l) + ')');
  assert.ok(near(l.width, viewport.width) || near(l.height, viewport.height),
            what + ': the canvas fills the viewport one way (' + JSON.stringify(l) + ')');
  assert.ok(l.width <= viewport.width + 1 && l.height <= viewport.height + 1, what + ': the canvas is within the viewport');
  assert.ok(l.pixelWidth === Math.round(l.width * l.ratio) && l.pixelHeight === Math.round(l.height * l.ratio),
            what + ': the canvas draws at the device pixels of its box (' + JSON.stringify(l) + ')');
}

(async () => {
  const {page, game, errors, close} = await openOnPhone(webDir);
  try {
    await game.frames(30);
    await checkLayout(game, PHONE, 'portrait');
    await page.setViewport(LANDSCAPE);
    await game.frames(30);
    await checkLayout(game, LANDSCAPE, 'landscape');
    const since = game.trace.length;
    await game.tap(227, 177);   // Start
    await game.scene(1, since);
    await page.setViewport(PHONE);
    await game.frames(30);
    await checkLayout(game, PHONE, 'portrait again');
    await game.frames(60);   // the room select settled
    const back = game.trace.length;
    await game.tap(157, 661);   // room 00's tile
    await game.scene(3, back);
    assert.deepStrictEqual(errors, [], 'the page logs no error');
  } finally {
    await close();
  }
  console.log('turn: laid out again in landscape and portrait, touches still land');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
