// Pictures of the page at phone viewports, for a person to look at: the loading page (on a slow
// network), the title's quit question, and room 00's result, at 375 x 667 and 412 x 915.
//   NODE_PATH=BUILD/node_modules node tools/web/screens.js WEB_DIR OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const {launch} = require('../../tests/web/support/browser');
const {serve} = require('../../tests/web/support/server');
const {Game} = require('../../tests/web/support/game');

const [webDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
const VIEWPORTS = [{width: 375, height: 667, deviceScaleFactor: 2}, {width: 412, height: 915, deviceScaleFactor: 2.625}];

async function fresh(browser, viewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({...viewport, hasTouch: true, isMobile: true});
  return {context, page, game: new Game(page)};
}

(async () => {
  fs.mkdirSync(outDir, {recursive: true});
  const server = await serve(webDir);
  const url = 'http://127.0.0.1:' + server.address().port + '/index.html?lang=en&trace=1';
  const {browser} = await launch();
  try {
    for (const viewport of VIEWPORTS) {
      const size = viewport.width + 'x' + viewport.height;
      let {context, page, game} = await fresh(browser, viewport);
      const client = await page.createCDPSession();
      await client.send('Network.emulateNetworkConditions', {offline: false, latency: 150, downloadThroughput: 2e5, uploadThroughput: 1e5});
      await page.goto(url, {waitUntil: 'domcontentloaded'});
      await new Promise((resolve) => setTimeout(resolve, 2500));
      await page.screenshot({path: path.join(outDir, size + '-loading.png')});
      await context.close();

      ({context, page, game} = await fresh(browser, viewport));
      await page.goto(url);
      await game.scene(0);
      await page.waitForFunction(() => Module.quiboLaterAssetsReady, {timeout: 60000});
      await game.frames(90);
      await page.focus('#canvas');
      await page.keyboard.press('Escape');   // the quit question
      await game.frames(60);
      await page.screenshot({path: path.join(outDir, size + '-dialog.png')});
      await page.keyboard.press('Escape');
      await game.frames(30);
      await game.toRoomSelect();
      await game.startRoom00();
      await game.frames(30);
      await game.tapTogether([[360, 558], [360, 258]]);
      await game.waitFor((l) => l.event === 'result', 'the result');
      await game.frames(150);
      await page.screenshot({path: path.join(outDir, size + '-result.png')});
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
