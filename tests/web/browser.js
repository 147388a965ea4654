// What the browser test and the browser benchmark share: a static server for
// the build (and the assets beside it), headless Chromium, and the page's
// instruments, put in before the game's own scripts run.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const SKIP = 77;  // ctest's SKIP_RETURN_CODE for this test
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

function skip(why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

function loadPlaywright() {
  try {
    return require('playwright-core');
  } catch (e) {
    skip('playwright-core is not installed (npm ci --prefix tests/web)');
  }
}

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.ogg': 'audio/ogg' };

// Serves BUILD at / and ASSETS at /assets/ on 127.0.0.1, on a free port.
function serve(build, assets) {
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(req.url.split('?')[0]);
    const [root, rest] = url.startsWith('/assets/') ? [assets, url.slice(8)] : [build, url.slice(1)];
    const file = path.join(root, rest || 'index.html');
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// `device`: what the context stands for, when not a 1024 x 768 desktop window
// (a phone: viewport, isMobile, hasTouch, deviceScaleFactor).
async function launch(playwright, userDataDir, device = { viewport: { width: 1024, height: 768 } }) {
  return playwright.chromium.launchPersistentContext(userDataDir, {
    executablePath: CHROMIUM,
    headless: true,
    ...device,
    args: ['--headless=new', '--no-sandbox', '--enable-unsafe-swiftshader', '--disable-quic',
      '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync'],
  });
}

// Runs in the page before anything else. Records, in window.qm:
//  frames:   [asked, given] times (ms from navigation) of each animation frame
//            the game waits for: `asked` is the end of a frame's work;
//  contexts: every AudioContext the page makes;
//  keys:     [key, defaultPrevented] of each key press, once the page has handled it;
//  clips:    the mono samples the page's audio played (SDL's mixer output, as
//            its script processor hands it over), by name: qm.record(name,
//            seconds) starts a clip; "opening" is the first two seconds heard.
function instruments() {
  const qm = (window.qm = { frames: [], contexts: [], keys: [], clips: {}, rate: 0 });
  let clip = null, clipLeft = 0;
  qm.record = (name, seconds) => {
    clip = qm.clips[name] = [];
    clipLeft = seconds;
  };
  qm.record('opening', 2);
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    const asked = performance.now();
    return raf((t) => {
      qm.frames.push([asked, performance.now()]);
      callback(t);
    });
  };
  const Base = window.AudioContext;
  window.AudioContext = class extends Base {
    constructor(...args) {
      super(...args);
      qm.contexts.push(this);

    }
  };
  const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', {
    configurable: true,
    get: handler.get,
    set(fill) {
      handler.set.call(this, fill && ((event) => {
        fill(event);
        const out = event.outputBuffer;
        qm.rate = out.sampleRate;
        if (!clip || clipLeft <= 0) return;
        const left = out.getChannelData(0), right = out.getChannelData(out.numberOfChannels - 1);
        for (let i = 0; i < left.length; i++) clip.push((left[i] + right[i]) / 2);
        clipLeft -= left.length / out.sampleRate;
      }));
    },
  });
  window.addEventListener('keydown', (event) => {
    setTimeout(() => qm.keys.push([event.key, event.defaultPrevented]), 0);
  }, true);
}

module.exports = { SKIP, CHROMIUM, skip, loadPlaywright, serve, launch, instruments };
