// The game's page on a phone's viewport (touch, three device pixels a point) in a fresh browser,
// served from the build and started as far as its title, with every error it logs collected.
'use strict';
const {launch, PHONE, watchErrors} = require('./browser');
const {serve} = require('./server');
const {Game} = require('./game');

// Answers {page, game, errors, close}: close() ends the browser and the server.
async function openOnPhone(webDir) {
  const server = await serve(webDir);
  const {browser} = await launch();
  const close = async () => {
    await browser.close();
    server.close();
  };
  try {
    const errors = [];
    const page = await browser.newPage();
    watchErrors(page, errors);
    await page.setViewport(PHONE);
    const game = new Game(page);
    await page.goto('http://127.0.0.1:' + server.address().port + '/index.html?lang=en&trace=1');
    await game.scene(0);
    return {page, game, errors, close};
  } catch (error) {
    await close();
    throw error;
  }
}

module.exports = {openOnPhone};
