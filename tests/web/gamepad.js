// The page with a gamepad: no hardware, but the browser's own Gamepad API
// handed a scripted pad (standard mapping) before the page's scripts run, and
// told of it by a gamepadconnected event, as a browser tells of a real one.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { readPng } = require('./png');
const browser = require('./browser');
const { WHITE, CANVAS_W, CANVAS_H, GROUND, check, sleep, fraction, notGround, centroidX, titleMatch,
  waitFor, CLOUD_SETTLED, cloudAtCentre, FLOWER_BAND } = require('./look');

// The standard mapping's buttons and axes.
const A = 0, RIGHT_TRIGGER = 7, BACK = 8, DPAD_LEFT = 14, DPAD_RIGHT = 15;
const LEFT_X = 0, RIGHT_X = 2;

// Runs in the page before anything else: window.qmPad is the pad; qmPad.set()
// changes it as a player's hands would, qmPad.connect() plugs it in.
function standInPad() {
  const pad = {
    id: 'Quillmoor stand-in (STANDARD GAMEPAD)', index: 0, connected: false, mapping: 'standard',
    timestamp: performance.now(), axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  navigator.getGamepads = () => [pad.connected ? pad : null, null, null, null];
  window.qmPad = {
    set({ buttons = {}, axes = {} }) {
      for (const [i, down] of Object.entries(buttons)) pad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 };
      for (const [i, v] of Object.entries(axes)) pad.axes[i] = v;
      pad.timestamp = performance.now();
    },
    connect() {
      pad.connected = true;
      pad.timestamp = performance.now();
      const event = new Event('gamepadconnected');
      Object.defineProperty(event, 'gamepad', { value: pad });
      window.dispatchEvent(event);
    },
  };
}

async function shot(page, args, name) {
  const png = await page.screenshot({ clip: { x: 0, y: 0, width: CANVAS_W, height: CANVAS_H } });
  fs.writeFileSync(path.join(args.artifacts, `gamepad-${name}.png`), png);
  return readPng(png);
}

// Where the cloud is across the sky: the middle of the white in the band it flies in.
function cloudX(picture) {
  return centroidX(notGround(picture, [0, 200, CANVAS_W, 420]).filter(([x, y]) => {
    const p = picture.at(x, y);
    return p[0] === WHITE[0] && p[1] === WHITE[1] && p[2] === WHITE[2];
  }));
}

async function hold(page, change, ms) {
  await page.evaluate((c) => window.qmPad.set(c), change.down);
  await sleep(ms);
  // (The page may have gone meanwhile: Back held starts it again.)
  await page.evaluate((c) => window.qmPad.set(c), change.up).catch(() => {});
}

// A stick pushed to `to` and back as a hand does it, through the values between,
// held at `to` for `ms`. (SDL takes an axis's first reading as where it rests.)
async function tilt(page, axis, to, ms) {
  const steps = [0.25, 0.5, 0.75, 1];
  for (const f of steps) {
    await page.evaluate((c) => window.qmPad.set(c), { axes: { [axis]: to * f } });
    await sleep(30);
  }
  await sleep(ms);
  for (const f of steps.reverse().slice(1).concat([0])) {
    await page.evaluate((c) => window.qmPad.set(c), { axes: { [axis]: to * f } });
    await sleep(30);
  }
}

async function playWithAGamepad(playwright, args, title, server, errors) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmoor-gamepad-'));
  const context = await browser.launch(playwright, profile);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.addInitScript(standInPad);
    page.on('console', (m) => { if (m.type() === 'error') errors.push(`gamepad: ${m.text()}`); });
    page.on('pageerror', (e) => errors.push(`gamepad: ${e.message}`));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    const onTitle = await waitFor('the title', 20000, async () => titleMatch(await shot(page, args, 'title'), title) > 0.99);
    check(onTitle, 'gamepad: the title shows');
    await page.evaluate(() => window.qmPad.connect());
    await sleep(300);

    await hold(page, { down: { buttons: { [A]: true } }, up: { buttons: { [A]: false } } }, 100);
    const left = await waitFor('the title to go', 5000, async () => titleMatch(await shot(page, args, 'leaving'), title) < 0.5);
    check(left, 'gamepad: A leaves the title');
    const settled = await waitFor('the cloud', 40000, async () => {
      const p = await shot(page, args, 'cloud');
      return fraction(p, [0, CANVAS_H / 2, CANVAS_W, CANVAS_H], GROUND) > 0.6 && cloudAtCentre(p) > CLOUD_SETTLED ? p : null;
    });
    check(!!settled, 'gamepad: the meadow shows, the cloud above the middle');
    if (!settled) return;

    const before = notGround(settled, FLOWER_BAND).length;
    await hold(page, { down: { buttons: { [RIGHT_TRIGGER]: true } }, up: { buttons: { [RIGHT_TRIGGER]: false } } }, 2500);
    await sleep(800);
    const planted = await shot(page, args, 'planted');
    const flowers = notGround(planted, FLOWER_BAND);
    check(flowers.length > before + 40, `gamepad: the right trigger rains flowers under the cloud (${before} -> ${flowers.length} samples)`);

    const band = [0, 415, CANVAS_W, 463];
    const wide = notGround(planted, band);
    await hold(page, { down: { buttons: { [DPAD_LEFT]: true } }, up: { buttons: { [DPAD_LEFT]: false } } }, 1500);
    await sleep(500);
    const panned = await shot(page, args, 'dpad-left');
    const leftShift = centroidX(notGround(panned, band)) - centroidX(wide);
    check(leftShift > 40, `gamepad: the d-pad's left pans the view, the flowers slide right (${leftShift.toFixed(0)} px)`);
    await hold(page, { down: { buttons: { [DPAD_RIGHT]: true } }, up: { buttons: { [DPAD_RIGHT]: false } } }, 1500);
    await sleep(500);
    const back = await shot(page, args, 'dpad-right');
    const rightShift = centroidX(notGround(back, band)) - centroidX(notGround(panned, band));
    check(rightShift < -40, `gamepad: the d-pad's right pans back, the flowers slide left (${rightShift.toFixed(0)} px)`);

    await tilt(page, RIGHT_X, 1, 1200);
    await sleep(500);
    const stick = await shot(page, args, 'right-stick-right');
    const stickShift = centroidX(notGround(stick, band)) - centroidX(notGround(back, band));
    check(stickShift < -40, `gamepad: the right stick pushed right pans on, the flowers slide left (${stickShift.toFixed(0)} px)`);

    const from = cloudX(stick);
    await tilt(page, LEFT_X, 1, 250);
    const steered = await waitFor('the cloud to follow', 6000, async () => {
      const x = cloudX(await shot(page, args, 'steered'));
      return x - from > 60 ? x : null;
    });
    check(!!steered, `gamepad: the left stick steers the cloud right (${from.toFixed(0)} -> ${steered ? steered.toFixed(0) : 'no move'})`);

    const reloaded = page.waitForEvent('load', { timeout: 10000 }).then(() => true, () => false);
    await hold(page, { down: { buttons: { [BACK]: true } }, up: { buttons: { [BACK]: false } } }, 1500);
    check(await reloaded, 'gamepad: Back held returns the page to the title');
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

module.exports = { playWithAGamepad };
