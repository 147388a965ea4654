// The page on a phone: a touch screen alone, portrait and landscape, in a
// context that says it is a phone (isMobile, hasTouch, two device pixels to
// the CSS pixel). Fingers go in through the DevTools protocol's touch events,
// which the browser handles as a real touch screen's: scrolling, zooming and
// the page's own listeners included.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { readPng } = require('./png');
const browser = require('./browser');
const { GROUND, CANVAS_W, CANVAS_H, check, sleep, fraction, notGround, centroidX,
  titleMatch, waitFor, CLOUD_SETTLED, cloudAtCentre, FLOWER_BAND } = require('./look');

const LANDSCAPE = { width: 844, height: 390 };
const PORTRAIT = { width: 390, height: 844 };
const PHONE = { viewport: PORTRAIT, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

// Where fingers rest: a little below the centre, in no camera zone (the sky's
// half begins above row 384).
const REST = [512, 400];

class Phone {
  constructor(page, cdp, artifacts) {
    this.page = page;
    this.cdp = cdp;
    this.artifacts = artifacts;
  }

  // The canvas's box in CSS pixels, as laid out now.
  async box() {
    return this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height };
    });
  }

  async rotate(size) {
    await this.page.setViewportSize(size);
    await sleep(400);
    this.canvas = await this.box();
  }

  // Canvas pixels to the page's CSS pixels.
  at([cx, cy]) {
    return { x: this.canvas.x + (cx * this.canvas.w) / CANVAS_W, y: this.canvas.y + (cy * this.canvas.h) / CANVAS_H };
  }

  // The canvas as shown, in device pixels; `scale` says how many to a canvas pixel.
  async shot(name) {
    const { x, y, w, h } = this.canvas;
    const png = await this.page.screenshot({ clip: { x, y, width: w, height: h } });
    fs.writeFileSync(path.join(this.artifacts, `phone-${name}.png`), png);
    const picture = readPng(png);
    picture.scale = picture.width / CANVAS_W;
    return picture;
  }

  // Fingers on the glass, as the full list of those down now (CSS pixels): each
  // call moves, adds or lifts fingers against the list before it.
  async touch(type, fingers) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: fingers.map(({ x, y, id }) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // Drags fingers (CSS pixels, each [x, y]) by (dx, dy) in `steps` moves.
  async drag(fingers, dx, dy, steps = 10, stepMs = 30) {
    const points = (t) => fingers.map(([x, y], id) => ({ x: x + dx * t, y: y + dy * t, id }));
    for (let i = 1; i <= fingers.length; i++) await this.touch('touchStart', points(0).slice(0, i));
    for (let s = 1; s <= steps; s++) {
      await this.touch('touchMove', points(s / steps));
      await sleep(stepMs);
    }
    return points(1);
  }

  async lift() {
    await this.touch('touchEnd', []);
  }

  async pageState() {
    return this.page.evaluate(() => ({
      scrollX: window.scrollX, scrollY: window.scrollY,
      scale: window.visualViewport ? window.visualViewport.scale : 1,
      pageW: document.documentElement.scrollWidth, pageH: document.documentElement.scrollHeight,
      innerW: window.innerWidth, innerH: window.innerHeight,
      selected: String(window.getSelection()),
      loads: window.qmLoads,
    }));
  }
}

// The canvas lies whole inside the viewport, 4:3, as large as it fits, and the page is no larger.
async function laidOutInside(phone, size, label) {
  const b = phone.canvas;
  const inside = b.x >= 0 && b.y >= 0 && b.x + b.w <= size.width + 0.5 && b.y + b.h <= size.height + 0.5;
  const fourThree = Math.abs(b.w * 3 - b.h * 4) < 2;
  const fills = Math.abs(b.w - size.width) < 1 || Math.abs(b.h - size.height) < 1;
  check(inside && fourThree && fills,
    `${label}: the canvas lies inside the ${size.width}x${size.height} viewport, 4:3, as large as fits (${JSON.stringify(b)})`);
  const state = await phone.pageState();
  check(state.pageW <= state.innerW && state.pageH <= state.innerH && state.innerW === size.width,
    `${label}: the page is no larger than the screen (page ${state.pageW}x${state.pageH}, window ${state.innerW}x${state.innerH})`);
  const help = await phone.page.evaluate(() => {
    const e = document.getElementById('touch-help');
    const r = e.getBoundingClientRect();
    return { shown: getComputedStyle(e).display !== 'none', x: r.x, y: r.y, w: r.width, h: r.height };
  });
  const apart = help.x + help.w <= b.x + 0.5 || help.y + help.h <= b.y + 0.5;
  check(help.shown && apart && help.w > 0 && help.h > 0,
    `${label}: how to play by touch is told beside the canvas (${JSON.stringify(help)})`);
}

async function tapLeavesTheTitle(phone, title) {
  // Asked through the protocol, which makes no gesture: the audio still waits.
  const ask = async (expression) =>
    (await phone.cdp.send('Runtime.evaluate', { expression, returnByValue: true })).result.value;
  await waitFor('the audio', 20000, () => ask('!!(window.qm && qm.contexts.length)'));
  let seen = 0;
  const shown = await waitFor('the title', 20000, async () => {
    const p = await phone.shot('title');
    seen = titleMatch(p, title) > 0.9 ? seen + 1 : 0;
    return seen >= 2 ? p : null;
  });
  const match = shown ? titleMatch(shown, title) : 0;
  check(match > 0.97, `portrait: the title shows, letterboxed (${match.toFixed(3)} of sampled pixels)`);
  const before = await ask("qm.contexts.map((c) => c.state).join(',')");
  check(before === 'suspended', `before any touch the audio waits, suspended (${before})`);

  const p = phone.at(REST);
  await phone.page.touchscreen.tap(p.x, p.y);
  const left = await waitFor('the title to go', 5000, async () => titleMatch(await phone.shot('leaving'), title) < 0.5);
  check(left, 'a tap leaves the title');
  const after = await waitFor('the audio to run', 3000, async () =>
    (await ask("qm.contexts.map((c) => c.state).join(',')")) === 'running');
  check(after, 'the first tap starts the audio');
}

async function heldFingerPlants(phone) {
  const meadow = await waitFor('the meadow', 10000, async () =>
    fraction(await phone.shot('meadow'), [0, CANVAS_H / 2, CANVAS_W, CANVAS_H], GROUND) > 0.6);
  check(meadow, 'landscape: the fade reaches the meadow');
  const settled = await waitFor('the cloud', 40000, async () => {
    const p = await phone.shot('cloud');
    return cloudAtCentre(p) > CLOUD_SETTLED ? p : null;
  });
  check(!!settled, 'the cloud settles where the tap left the pointer');
  if (!settled) return;
  const before = notGround(settled, FLOWER_BAND).length;
  const p = phone.at(REST);
  await phone.touch('touchStart', [{ x: p.x, y: p.y, id: 0 }]);
  await sleep(3000);
  await phone.lift();
  await sleep(1000);
  const after = notGround(await phone.shot('planted'), FLOWER_BAND).length;
  check(after > before + 40, `a held finger plants flowers under the cloud (${before} -> ${after} samples)`);
}

// Two fingers dragged and held: the meadow follows them.
async function twoFingersFly(phone) {
  const band = [0, 415, CANVAS_W, 470];
  const flowers = notGround(await phone.shot('before-pan'), band);
  const span = phone.canvas.w * 0.2;  // a fifth of the canvas's width, in CSS pixels
  const a = phone.at([400, 560]), b = phone.at([624, 560]);
  await phone.drag([[a.x, a.y], [b.x, b.y]], span, 0);
  await sleep(1200);
  await phone.lift();
  await sleep(600);
  const panned = await phone.shot('panned-right-drag');
  const shift = centroidX(notGround(panned, band)) - centroidX(flowers);
  check(shift > 40, `two fingers dragged right pan the view: the flowers slide right (${shift.toFixed(0)} px)`);

  // Dragged up, the meadow goes away: what stands on it shrinks toward the horizon.
  // (Away rather than nearer: flying nearer soon passes the flowers by.)
  const ground = [0, 392, CANVAS_W, CANVAS_H];
  const near = notGround(panned, ground);
  await phone.drag([[a.x, a.y + 40], [b.x, b.y + 40]], 0, -span * 0.8);
  await sleep(1200);
  await phone.lift();
  await sleep(600);
  const far = notGround(await phone.shot('panned-up-drag'), ground);
  // The nearest thing on the ground (lowest on the screen) rises toward the horizon.
  const lowest = (points) => Math.max(0, ...points.map(([, y]) => y));
  const rise = lowest(near) - lowest(far);
  check(rise > 10,
    `two fingers dragged up send the meadow away: what stands nearest rises toward the horizon (${lowest(near)} -> ${lowest(far)})`);
}

// Swipes, a double tap and a pinch, on the canvas and on the bars beside it.
async function pageStaysPut(phone, label) {
  await phone.page.evaluate(() => window.getSelection().removeAllRanges());
  const before = await phone.pageState();
  const c = phone.canvas;
  const onBar = c.x > 20 ? [c.x / 2, c.y + c.h / 2] : [c.x + c.w / 2, c.y / 2];
  const onCanvas = [c.x + c.w / 2, c.y + c.h * 0.7];
  for (const [x, y] of [onBar, onCanvas]) {
    await phone.drag([[x, y]], 0, -Math.min(150, y - 5), 8, 20);  // a swipe up
    await phone.lift();
    await phone.drag([[x, 10]], 0, 200, 8, 20);  // a pull down from the top: refresh, on some phones
    await phone.lift();
    await phone.page.touchscreen.tap(x, y);
    await sleep(60);
    await phone.page.touchscreen.tap(x, y);
    await phone.drag([[x - 10, y], [x + 10, y]], 0, 0, 1, 0);
    await phone.touch('touchMove', [{ x: x - 80, y, id: 0 }, { x: x + 80, y, id: 1 }]);  // a pinch open
    await phone.lift();
    await phone.touch('touchStart', [{ x, y, id: 0 }]);  // a long press
    await sleep(900);
    await phone.lift();
  }
  await sleep(500);
  const after = await phone.pageState();
  const box = await phone.box();
  const moved = ['x', 'y', 'w', 'h'].some((k) => Math.abs(box[k] - c[k]) > 0.5);
  check(after.scrollX === 0 && after.scrollY === 0 && after.scale === 1 && !moved,
    `${label}: swipes, a double tap and a pinch leave the page unscrolled and unzoomed (${JSON.stringify(after)})`);
  check(after.loads === before.loads && after.selected === '',
    `${label}: nothing reloads the page or selects text (${after.loads} loads, selection "${after.selected}")`);
  const menu = await phone.page.evaluate(() => window.qmMenus);
  check(menu === 0, `${label}: a long press opens no menu (${menu} shown)`);
}

async function fullScreenTurnsToLandscape(phone) {
  const button = await phone.page.evaluate(() => {
    const r = document.getElementById('fullscreen').getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  });
  await phone.page.touchscreen.tap(button.x, button.y);
  const full = await waitFor('full screen', 3000, () => phone.page.evaluate(() => document.fullscreenElement !== null));
  const locks = await phone.page.evaluate(() => window.qmLocks);
  check(full && locks.join() === 'landscape',
    `the full-screen button takes the page full screen and asks for landscape (${full}, asked ${JSON.stringify(locks)})`);
}

async function playOnAPhone(playwright, args, title, server, errors) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmoor-phone-'));
  const context = await browser.launch(playwright, profile, PHONE);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.addInitScript(browser.instruments);
    // Counts loads of the page (a pull to refresh would add one) and the long-press
    // menus that got as far as being shown (a contextmenu event nobody stopped).
    await page.addInitScript(() => {
      window.qmLoads = Number(sessionStorage.getItem('qmLoads') || 0) + 1;
      sessionStorage.setItem('qmLoads', String(window.qmLoads));
      window.qmMenus = 0;
      // What the page asked of the screen's orientation (a headless browser cannot turn).
      window.qmLocks = [];
      if (screen.orientation && screen.orientation.lock) {
        const lock = screen.orientation.lock.bind(screen.orientation);
        screen.orientation.lock = (o) => { window.qmLocks.push(o); return lock(o); };
      }
      window.addEventListener('contextmenu', (e) => setTimeout(() => { if (!e.defaultPrevented) window.qmMenus++; }, 0));
    });
    page.on('console', (m) => { if (m.type() === 'error') errors.push(`phone: ${m.text()}`); });
    page.on('pageerror', (e) => errors.push(`phone: ${e.message}`));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    const phone = new Phone(page, await context.newCDPSession(page), args.artifacts);

    await phone.rotate(PORTRAIT);
    await laidOutInside(phone, PORTRAIT, 'portrait');
    await tapLeavesTheTitle(phone, title);

    await phone.rotate(LANDSCAPE);
    await laidOutInside(phone, LANDSCAPE, 'landscape');
    await heldFingerPlants(phone);
    await twoFingersFly(phone);
    await pageStaysPut(phone, 'landscape');
    const png = await page.screenshot();
    fs.writeFileSync(path.join(args.artifacts, 'phone-landscape.png'), png);
    if (args['phone-screenshot']) fs.writeFileSync(args['phone-screenshot'], png);

    await phone.rotate(PORTRAIT);
    await laidOutInside(phone, PORTRAIT, 'portrait again');
    await pageStaysPut(phone, 'portrait');
    fs.writeFileSync(path.join(args.artifacts, 'phone-portrait.png'), await page.screenshot());
    await fullScreenTurnsToLandscape(phone);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

module.exports = { playOnAPhone };
