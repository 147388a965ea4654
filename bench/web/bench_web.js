#!/usr/bin/env node
// The browser build's figures, in headless Chromium on this machine (software
// WebGL through SwiftShader): time from navigation to the first title frame,
// milliseconds per frame over 600 frames of play (the pointer at the centre,
// the button held: the cloud rains flowers all along), and the sizes of what
// is served, raw and gzipped.
//
// usage: bench_web.js --build DIR [--runs N]
// Prints one JSON line per run, then the medians.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const browser = require('../../tests/web/browser');

const PLAY_FRAMES = 600;

function options() {
  const args = { runs: '3' };
  for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
  if (!args.build) throw new Error('--build is required');
  args.build = path.resolve(args.build);
  args.runs = Number(args.runs);
  return args;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function sizes(build) {
  const out = {};
  for (const name of ['quillmoor.wasm', 'quillmoor.js', 'index.html']) {
    const bytes = fs.readFileSync(path.join(build, name));
    out[name] = { raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  }
  return out;
}

async function oneRun(playwright, server) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmoor-bench-'));
  const context = await browser.launch(playwright, profile);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.addInitScript(browser.instruments);
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    // The first frame the game asks the browser for ends the first title frame.
    while ((await page.evaluate(() => window.qm.frames.length)) === 0) await sleep(50);
    const firstTitleMs = await page.evaluate(() => window.qm.frames[0][0]);
    await page.mouse.move(512, 384);
    await page.keyboard.press('Space');
    await page.mouse.down();
    const start = await page.evaluate(() => window.qm.frames.length) + 60;  // past the fade
    while ((await page.evaluate(() => window.qm.frames.length)) < start + PLAY_FRAMES + 1) await sleep(200);
    await page.mouse.up();
    return await page.evaluate(({ start, count }) => {
      const f = window.qm.frames.slice(start, start + count + 1);
      let work = 0;  // from the browser's frame to the end of the game's frame
      for (let i = 1; i < f.length; i++) work += f[i][0] - f[i - 1][1];
      return { firstTitleMs: 0, msPerFrame: (f[count][1] - f[0][1]) / count, workMsPerFrame: work / count };
    }, { start, count: PLAY_FRAMES }).then((r) => ({ ...r, firstTitleMs }));
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const args = options();
  const playwright = browser.loadPlaywright();
  if (!fs.existsSync(browser.CHROMIUM)) browser.skip(`no Chromium at ${browser.CHROMIUM}`);
  const server = await browser.serve(args.build, path.join(__dirname, '../../assets'));
  const runs = [];
  try {
    for (let i = 0; i < args.runs; i++) {
      const run = await oneRun(playwright, server);
      console.log(JSON.stringify(run));
      runs.push(run);
    }
  } finally {
    server.close();
  }
  const fixed = (v) => Number(v.toFixed(1));
  console.log(JSON.stringify({
    browser: 'headless Chromium, software WebGL',
    runs: runs.length,
    firstTitleMs: fixed(median(runs.map((r) => r.firstTitleMs))),
    msPerFrame: fixed(median(runs.map((r) => r.msPerFrame))),
    workMsPerFrame: fixed(median(runs.map((r) => r.workMsPerFrame))),
    sizes: sizes(args.build),
  }));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
