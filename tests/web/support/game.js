// The game on the page as a test sees it: the trace lines it logs (the page's ?trace=1), waits on
// them, and touches at design points (the game's 720 × 960 screen, y upwards) through real touch
// events on the canvas.
'use strict';

const DESIGN = {width: 720, height: 960};
const NARROWEST = 9 / 16, WIDEST = 3 / 4;   // the shapes of frame the game keeps, width over height

class Game {
  constructor(page) {
    this.page = page;
    this.trace = [];
    this.waiters = [];
    page.on('console', (message) => {
      const text = message.text();
      if (!text.startsWith('{"frame"'))
        return;
      const line = JSON.parse(text);
      this.trace.push(line);
      this.waiters = this.waiters.filter((waiter) => !waiter(line));
    });
  }

  // Resolves with the first trace line from now on (or already seen after `since`) that `match` takes.
  waitFor(match, what, since = this.trace.length, timeoutMs = 60000) {
    const seen = this.trace.slice(since).find(match);
    if (seen)
      return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('no ' + what + ' within ' + timeoutMs + ' ms')), timeoutMs);
      this.waiters.push((line) => {
        if (!match(line))
          return false;
        clearTimeout(timer);
        resolve(line);
        return true;
      });
    });
  }

  scene(index, since) {
    return this.waitFor((l) => l.event === 'scene' && l.index === index, 'scene ' + index, since);
  }

  mode(mode, since) {
    return this.waitFor((l) => l.event === 'stage' && l.mode === mode, 'stage mode ' + mode, since);
  }

  // Room 00's speech has five pages, each turned by a tap with a click; a tap before the speech is
  // ready to turn does nothing, so the pages are tapped (every `settle` frames) until five clicks
  // were heard from frame `since` on.
  async turnSpeechPages(since, settle = 90) {
    const clicks = () => this.trace.filter((l) => l.frame >= since && l.event === 'sound' && l.file === 'sound/cursor33.ogg').length;
    for (let tap = 0; tap < 10 && clicks() < 5; tap++) {
      await this.tap(360, 480);
      await this.frames(settle);
    }
    if (clicks() < 5)
      throw new Error('room 00\'s speech did not turn its five pages');
  }

  // The breaker starts the mission; a tap that lands while the speech is still up only turns its
  // last page, so the breaker is tapped again until the mission starts. Resolves in play.
  async startMission() {
    for (let tap = 0; tap < 4; tap++) {
      const since = this.trace.length;
      await this.tap(360, 53);
      const started = await this.waitFor((l) => l.event === 'stage' && l.mode !== 0, 'the mission start', since, 10000)
        .then(() => true, () => false);
      if (started)
        return this.mode(3);
    }
    throw new Error('the breaker did not start the mission');
  }

  // From the title to the room select (Start), then into room 00 and through its speech to play.
  async toRoomSelect(settle = 90) {
    await this.scene(0, 0);
    await this.frames(settle);
    const since = this.trace.length;
    await this.tap(227, 177);   // Start
    await this.scene(1, since);
    await this.frames(settle);
  }

  async startRoom00(settle = 90) {
    const since = this.trace.length;
    await this.tap(157, 661);   // room 00's tile
    const entered = (await this.scene(3, since)).frame;
    await this.frames(settle);
    await this.turnSpeechPages(entered, settle);
    return this.startMission();
  }

  // Resolves once the page has shown `count` more animation frames (the game draws one each).
  async frames(count) {
    const start = await this.page.evaluate(() => window.quiboFrames);
    await this.page.waitForFunction((until) => window.quiboFrames >= until, {timeout: 120000, polling: 50},
                                    start + count);
  }

  // The canvas's box on the page, its size in pixels, the device pixel ratio and the surface the
  // game fitted its frame to at the start, and from them where a design point is.
  async layout() {
    return this.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return {left: box.left, top: box.top, width: box.width, height: box.height,
              pixelWidth: canvas.width, pixelHeight: canvas.height, ratio: window.devicePixelRatio,
              start: window.quiboStartPixels};
    });
  }

  // The game fits its frame (9:16 to 3:4) to the surface it starts on, and keeps that frame when the
  // canvas changes: it is then scaled to fit the canvas's pixels, centred.
  async pagePoint(x, y) {
    const l = await this.layout();
    let frameWidth = l.start.width, frameHeight = l.start.height;
    if (frameWidth / frameHeight < NARROWEST)
      frameHeight = Math.round(frameWidth / NARROWEST);
    else if (frameWidth / frameHeight > WIDEST)
      frameWidth = Math.round(frameHeight * WIDEST);
    const fit = Math.min(l.pixelWidth / frameWidth, l.pixelHeight / frameHeight);
    const offsetX = (l.pixelWidth - frameWidth * fit) / 2, offsetY = (l.pixelHeight - frameHeight * fit) / 2;
    const scale = Math.max(frameWidth / DESIGN.width, frameHeight / DESIGN.height);
    const originX = (DESIGN.width - frameWidth / scale) / 2, originY = (DESIGN.height - frameHeight / scale) / 2;
    const pixelX = offsetX + (x - originX) * scale * fit;
    const pixelY = offsetY + (frameHeight - (y - originY) * scale) * fit;
    return {x: l.left + pixelX * l.width / l.pixelWidth, y: l.top + pixelY * l.height / l.pixelHeight};
  }

  // The game's frame on the page (CSS pixels): the canvas less its bars.
  async frameBox() {
    const l = await this.layout();
    const corner = await this.pagePoint(0, 960), opposite = await this.pagePoint(720, 0);
    // The design is cropped to the frame on one axis; the frame is the canvas's box scaled as the
    // fit: take the frame from the fit of the starting surface.
    let frameWidth = l.start.width, frameHeight = l.start.height;
    if (frameWidth / frameHeight < NARROWEST)
      frameHeight = Math.round(frameWidth / NARROWEST);
    else if (frameWidth / frameHeight > WIDEST)
      frameWidth = Math.round(frameHeight * WIDEST);
    const fit = Math.min(l.pixelWidth / frameWidth, l.pixelHeight / frameHeight);
    const width = frameWidth * fit * l.width / l.pixelWidth, height = frameHeight * fit * l.height / l.pixelHeight;
    const centre = {x: (corner.x + opposite.x) / 2, y: (corner.y + opposite.y) / 2};
    return {left: centre.x - width / 2, top: centre.y - height / 2, width, height};
  }

  // One finger down and up at a design point.
  async tap(x, y) {
    const at = await this.pagePoint(x, y);
    await this.page.touchscreen.tap(at.x, at.y);
  }

  // Fingers down together at the design points, then up together: one touch event with several
  // touch points each time.
  async tapTogether(points) {
    const client = await this.page.createCDPSession();
    const touchPoints = [];
    for (const [i, [x, y]] of points.entries()) {
      const at = await this.pagePoint(x, y);
      touchPoints.push({x: at.x, y: at.y, id: i + 1, radiusX: 4, radiusY: 4, force: 1});
    }
    await client.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints});
    await new Promise((resolve) => setTimeout(resolve, 80));
    await client.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await client.detach();
  }
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

module.exports = {Game, sleep};
