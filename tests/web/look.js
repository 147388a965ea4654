// What the browser tests share about pictures and verdicts: the game's
// colours, regions of a screenshot, the title's likeness, and one list of checks.
'use strict';

const SKY = [100, 200, 255];
const GROUND = [240, 60, 150];
const WHITE = [255, 255, 255];
const BLACK = [0, 0, 0];
const CANVAS_W = 1024, CANVAS_H = 768;

const failures = [];
function check(ok, message) {
  console.log((ok ? 'ok    ' : 'FAIL  ') + message);
  if (!ok) failures.push(message);
}

const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The pixels of `picture` in box [x0, y0, x1, y1] of canvas pixels, every `step`.
// A picture taken of a canvas shown at another size says so with `scale`
// (its pixels per canvas pixel); the positions yielded are canvas pixels.
function* region(picture, [x0, y0, x1, y1], step) {
  const s = picture.scale || 1;
  for (let y = y0; y < y1; y += step) {
    for (let x = x0; x < x1; x += step) {
      yield [x, y, picture.at(Math.floor((x + 0.5) * s), Math.floor((y + 0.5) * s))];
    }
  }
}

function fraction(picture, box, colour, step = 4) {
  let hits = 0, all = 0;
  for (const [, , p] of region(picture, box, step)) {
    all++;
    hits += same(p, colour);
  }
  return hits / Math.max(1, all);
}

function notGround(picture, box, step = 2) {
  const points = [];
  for (const [x, y, p] of region(picture, box, step)) if (!same(p, GROUND)) points.push([x, y]);
  return points;
}

const centroidX = (points) => points.reduce((sum, [x]) => sum + x, 0) / Math.max(1, points.length);
const centroidY = (points) => points.reduce((sum, [, y]) => sum + y, 0) / Math.max(1, points.length);

// With the pointer at the centre the cloud settles 500 units ahead of the camera.
const CLOUD_BOX = [440, 260, 584, 410];
const CLOUD_SETTLED = 300;
const cloudAtCentre = (picture) => fraction(picture, CLOUD_BOX, WHITE, 2) * 72 * 75;
// Just below the centre: where flowers under the cloud stand.
const FLOWER_BAND = [430, 415, 594, 463];

// How much of the shown canvas is title.png at 4x: each pixel of the picture
// against the title's pixel under the canvas pixel it shows.
function titleMatch(picture, title) {
  const s = picture.scale || 1;
  let hits = 0, all = 0;
  for (let py = 0; py < Math.floor(CANVAS_H * s); py += 3) {
    for (let px = 0; px < Math.floor(CANVAS_W * s); px += 3) {
      const cx = Math.floor((px + 0.5) / s), cy = Math.floor((py + 0.5) / s);
      all++;
      hits += same(picture.at(px, py), title.at(cx >> 2, cy >> 2));
    }
  }
  return hits / all;
}

async function waitFor(what, timeoutMs, poll) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const result = await poll();
    if (result || Date.now() > deadline) return result;
    await sleep(250);
  }
}

module.exports = { SKY, GROUND, WHITE, BLACK, CANVAS_W, CANVAS_H, failures, check, same, sleep,
  region, fraction, notGround, centroidX, centroidY, titleMatch, waitFor, CLOUD_SETTLED, cloudAtCentre,
  FLOWER_BAND };
