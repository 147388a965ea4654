#!/usr/bin/env node
// The browser build played as a player would, in headless Chromium: what the
// page shows (screenshots of the canvas), what it plays (the mixer's output,
// recorded as the page hands it to the speakers) and how the page behaves.
//
// usage: web_test.js --build DIR --assets DIR --artifacts DIR [--screenshot PNG]
//                    [--phone-screenshot PNG] [--only desktop|phone|gamepad]
// Exits 77 (skipped) when Chromium or playwright-core is absent.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { readPng } = require('./png');
const browser = require('./browser');
const { playOnAPhone } = require('./phone');
const { playWithAGamepad } = require('./gamepad');

const { SKY, GROUND, BLACK, CANVAS_W, CANVAS_H, failures, check, same, sleep, fraction, notGround,
  centroidX, titleMatch, waitFor, CLOUD_SETTLED, cloudAtCentre, FLOWER_BAND } = require('./look');

function options() {
  const args = {};
  for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
  for (const name of ['build', 'assets', 'artifacts']) {
    if (!args[name]) throw new Error(`--${name} is required`);
    args[name] = path.resolve(args[name]);
  }
  return args;
}

// --- pictures -------------------------------------------------------------------------------

// The canvas as shown, read back in canvas pixels (the viewport is 1024 x 768, so one to one).
async function shot(page, args, name) {
  const png = await page.screenshot({ clip: { x: 0, y: 0, width: CANVAS_W, height: CANVAS_H } });
  fs.writeFileSync(path.join(args.artifacts, `${name}.png`), png);
  return readPng(png);
}

// --- sound ----------------------------------------------------------------------------------

// The opening of an asset's sound as the page would play it: decoded by the
// browser at the output's rate, mixed to mono, its silent lead-in skipped.
async function soundOpening(page, name, rate, frames) {
  return page.evaluate(async ({ name, rate, frames }) => {
    const bytes = await (await fetch('/assets/' + name)).arrayBuffer();
    const decoded = await new OfflineAudioContext(2, 1, rate).decodeAudioData(bytes);
    const left = decoded.getChannelData(0), right = decoded.getChannelData(decoded.numberOfChannels - 1);
    let start = 0;
    while (start < left.length && Math.abs(left[start] + right[start]) < 2e-3) start++;
    const out = [];
    for (let i = start; i < start + frames && i < left.length; i++) out.push((left[i] + right[i]) / 2);
    return out;
  }, { name, rate, frames });
}

// Where in `recording` the probe fits best, at any gain: normalised
// cross-correlation, so music under a chime only lowers the score.
function find(recording, probe) {
  let probeEnergy = 0;
  for (const v of probe) probeEnergy += v * v;
  const n = probe.length;
  let windowEnergy = 0;
  for (let i = 0; i < n && i < recording.length; i++) windowEnergy += recording[i] * recording[i];
  let best = { at: -1, score: 0 };
  for (let at = 0; at + n <= recording.length; at++) {
    if (at > 0) windowEnergy += recording[at + n - 1] ** 2 - recording[at - 1] ** 2;
    if (windowEnergy < 1e-9) continue;
    let dot = 0;
    for (let i = 0; i < n; i++) dot += recording[at + i] * probe[i];
    const score = dot / Math.sqrt(probeEnergy * windowEnergy);
    if (score > best.score) best = { at, score };
  }
  return best;
}

// --- the scenes -----------------------------------------------------------------------------

async function openOnTitle(page, args, title, firstVisit = true) {
  // Playwright's page.evaluate() and screenshots run scripts in the page as a
  // user gesture, and an AudioContext made after one starts out running; so
  // until the game has made its context the page is only asked through the
  // DevTools protocol, which makes no gesture.
  // (A reload keeps the player's earlier gesture: the audio may run at once.)
  const cdp = await page.context().newCDPSession(page);
  const ask = async (expression) =>
    (await cdp.send('Runtime.evaluate', { expression, returnByValue: true })).result.value;
  await waitFor('the audio', 20000, () => ask('!!(window.qm && qm.contexts.length)'));
  const state = await ask("qm.contexts.map((c) => c.state).join(',')");
  if (firstVisit) check(state === 'suspended', `before any key or click the audio waits, suspended (${state})`);
  await cdp.detach();
  let seen = 0;  // title frames in a row: the first may still be on its way
  const picture = await waitFor('the title', 20000, async () => {
    const p = await shot(page, args, 'title');
    seen = titleMatch(p, title) > 0.5 ? seen + 1 : 0;
    return seen >= 2 ? p : null;
  });
  const match = picture ? titleMatch(picture, title) : 0;
  check(match >= 0.99, `the title canvas is title.png at 4x (${match.toFixed(4)} of sampled pixels)`);
  const cursor = await page.evaluate(() => [getComputedStyle(document.getElementById('canvas')).cursor,
    getComputedStyle(document.body).cursor]);
  check(cursor[0] === 'none' && cursor[1] !== 'none',
    `the pointer is hidden over the canvas only (canvas: ${cursor[0]}, page: ${cursor[1]})`);
}

// The licences in the page's footer, served beside the page; gone from over
// the meadow once play begins.
async function licencesInTheFooter(page, playing) {
  const footer = await page.evaluate(async () => {
    const links = [...document.querySelectorAll('#licence a')];
    const texts = await Promise.all(links.map(async (a) => {
      const reply = await fetch(a.href);
      return reply.ok ? reply.text() : '';
    }));
    return { shown: getComputedStyle(document.getElementById('licence')).display !== 'none',
      links: links.map((a) => a.getAttribute('href')), texts };
  });
  if (playing) {
    check(!footer.shown, 'once play begins the licences\' footer is gone from over the meadow');
    return;
  }
  check(footer.shown && footer.links.join() === 'LICENSE.txt,LICENSE-ART.txt' &&
    footer.texts[0].includes('Permission is granted') && footer.texts[1].includes('(CC BY 4.0)'),
  `the footer links the licences, served beside the page (${footer.links})`);
}

async function startPlaying(page, args, title) {
  await page.mouse.move(CANVAS_W / 2, CANVAS_H / 2);
  await page.keyboard.press('Space');
  const left = await waitFor('the title to go', 5000, async () => titleMatch(await shot(page, args, 'leaving'), title) < 0.5);
  check(left, 'Space leaves the title');
  const state = await page.evaluate(() => window.qm.contexts.map((c) => c.state).join(','));
  check(state === 'running', `after the first key the audio runs (${state})`);
  const meadow = await waitFor('the meadow', 10000, async () => {
    const p = await shot(page, args, 'meadow');
    return fraction(p, [0, CANVAS_H / 2, CANVAS_W, CANVAS_H], GROUND) > 0.6 ? p : null;
  });
  check(!!meadow, 'the fade reaches the meadow');
  if (!meadow) return;
  const top = [0, 0, CANVAS_W, CANVAS_H / 2], bottom = [0, CANVAS_H / 2, CANVAS_W, CANVAS_H];
  check(fraction(meadow, top, SKY) > 0.6 && fraction(meadow, top, GROUND) === 0,
    'the top half is sky (100, 200, 255)');
  check(fraction(meadow, bottom, GROUND) > 0.6 && fraction(meadow, bottom, SKY) < 0.002,
    'the bottom half is ground (240, 60, 150)');
}

async function musicFromTheStart(page) {
  const clip = await page.evaluate(() => window.qm.clips.opening);
  const rate = await page.evaluate(() => window.qm.rate);
  const music = await soundOpening(page, 'track1.ogg', rate, 2048);
  const found = find(clip.slice(0, Math.round(rate * 1.0)), music);
  check(found.score > 0.8 && found.at / rate < 0.3,
    `the music begins at its start once the audio runs (found at ${(found.at / rate).toFixed(3)} s, match ${found.score.toFixed(2)})`);
}

// Returns the flowers seen under the cloud after planting.
async function plantUnderTheCloud(page, args) {
  const settled = await waitFor('the cloud', 40000, async () => {
    const p = await shot(page, args, 'cloud');
    return cloudAtCentre(p) > CLOUD_SETTLED ? p : null;
  });
  check(!!settled, 'the cloud settles above the pointer at the centre');
  if (!settled) return [];
  const band = FLOWER_BAND;
  const before = notGround(settled, band).length;
  await page.evaluate(() => window.qm.record('planting', 6));
  await page.mouse.down();
  await sleep(3000);
  await page.mouse.up();
  await sleep(1000);
  const planted = await shot(page, args, 'planted');
  const flowers = notGround(planted, band);
  check(flowers.length > before + 40,
    `holding the button plants flowers under the cloud (${before} -> ${flowers.length} samples)`);

  const rate = await page.evaluate(() => window.qm.rate);
  const clip = await page.evaluate(() => window.qm.clips.planting);
  const chime = find(clip, await soundOpening(page, 'fx1.ogg', rate, 2048));
  check(chime.score > 0.5 && chime.at / rate < 3.5,
    `the chime is played after the planting (${(chime.at / rate).toFixed(2)} s into the press, match ${chime.score.toFixed(2)})`);
  return flowers;
}

async function panLeft(page, args, flowers) {
  await page.keyboard.down('ArrowLeft');
  await sleep(1500);
  await page.keyboard.up('ArrowLeft');
  await sleep(500);
  const moved = notGround(await shot(page, args, 'panned-left'), [0, 415, CANVAS_W, 463]);
  const shift = centroidX(moved) - centroidX(flowers);
  check(shift > 40, `the left arrow pans the view: the flowers slide right (${shift.toFixed(0)} px)`);
  const keys = await page.evaluate(() => window.qm.keys);
  const scrolling = keys.filter(([key, prevented]) => [' ', 'ArrowLeft'].includes(key) && !prevented);
  check(keys.length >= 2 && scrolling.length === 0,
    `Space and the arrows are kept from the page (${keys.length} presses, ${scrolling.length} left to the page)`);
}

// The canvas's box on the page after the viewport became w x h.
async function canvasBox(page, w, h) {
  await page.setViewportSize({ width: w, height: h });
  await sleep(300);
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height };
  });
}

async function relaidOnResize(page, args) {
  const cases = [  // viewport, the canvas's expected box
    [1280, 720, { x: 160, y: 0, w: 960, h: 720 }],
    [800, 900, { x: 0, y: 150, w: 800, h: 600 }],
  ];
  for (const [w, h, want] of cases) {
    const box = await canvasBox(page, w, h);
    const fits = ['x', 'y', 'w', 'h'].every((k) => Math.abs(box[k] - want[k]) < 1);
    check(fits, `${w}x${h}: the canvas is re-laid 4:3, letterboxed (${JSON.stringify(box)})`);
    const png = await page.screenshot();
    const page_ = readPng(png);
    fs.writeFileSync(path.join(args.artifacts, `resized-${w}x${h}.png`), png);
    if (w === 1280 && args.screenshot) fs.writeFileSync(args.screenshot, png);
    const bars = want.x > 0 ? [[want.x / 2, h / 2], [w - want.x / 2, h / 2]] : [[w / 2, want.y / 2], [w / 2, h - want.y / 2]];
    const barsBlack = bars.every(([x, y]) => same(page_.at(Math.floor(x), Math.floor(y)), BLACK));
    const skyAtTop = same(page_.at(Math.floor(want.x + 4), Math.floor(want.y + 4)), SKY);
    check(barsBlack && skyAtTop, `${w}x${h}: black bars beside the canvas, the meadow inside it`);
  }
  await canvasBox(page, CANVAS_W, CANVAS_H);
}

async function fullScreenOnlyWhenAsked(page) {
  const state = await page.evaluate(() => ({
    forced: document.fullscreenElement !== null,
    offered: getComputedStyle(document.getElementById('fullscreen')).display !== 'none',
  }));
  check(!state.forced, 'clicks and keys never take the page to full screen by themselves');
  check(state.offered, 'a full-screen button is offered');
}

async function escapeReturnsToTitle(page, args, title) {
  const reloaded = page.waitForEvent('load', { timeout: 20000 }).then(() => true, () => false);
  await page.keyboard.press('Escape');
  check(await reloaded, 'Escape ends the play and the page starts again');
  await openOnTitle(page, args, title, false);
}

// The page on a desktop: keyboard and mouse, in a 1024 x 768 window.
async function playOnADesktop(playwright, args, title, server, errors) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmoor-chromium-'));
  const context = await browser.launch(playwright, profile);
  try {
    const page = context.pages()[0] || (await context.newPage());
    const webgl = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl'));
    check(webgl, 'the browser offers WebGL (software, through SwiftShader)');
    await page.addInitScript(browser.instruments);
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);

    await openOnTitle(page, args, title);
    await licencesInTheFooter(page, false);
    await startPlaying(page, args, title);
    await licencesInTheFooter(page, true);
    await musicFromTheStart(page);
    const flowers = await plantUnderTheCloud(page, args);
    await panLeft(page, args, flowers);
    await relaidOnResize(page, args);
    await fullScreenOnlyWhenAsked(page);
    await escapeReturnsToTitle(page, args, title);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// Each a fresh browser of its own; `--only NAME` plays one.
const PLAYS = { desktop: playOnADesktop, phone: playOnAPhone, gamepad: playWithAGamepad };

async function main() {
  const args = options();
  if (!fs.existsSync(browser.CHROMIUM)) browser.skip(`no Chromium at ${browser.CHROMIUM}`);
  const playwright = browser.loadPlaywright();
  if (!fs.existsSync(path.join(args.build, 'quillmoor.wasm'))) browser.skip(`no browser build in ${args.build}`);
  fs.mkdirSync(args.artifacts, { recursive: true });
  const title = readPng(fs.readFileSync(path.join(args.assets, 'title.png')));

  const server = await browser.serve(args.build, args.assets);
  const errors = [];
  try {
    for (const [name, play] of Object.entries(PLAYS)) {
      if (!args.only || args.only === name) await play(playwright, args, title, server, errors);
    }
    check(errors.length === 0, `no errors on the console (${JSON.stringify(errors)})`);
  } finally {
    server.close();
  }
  console.log(`${failures.length} failure(s); screenshots in ${args.artifacts}`);
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
