// Plays the browser build (build-web/) in Debian's headless chromium:
//   node tests/web/browser_test.js [BUILD_WEB_DIR] [--native BIN]
// 1. the page loads, the menu appears (a picture that is not flat) and the log
//    shows no error; the time to the first menu frame is measured;
// 2. two fingers touch the page: the touch sticks come on (the first touch);
// 3. day 1's winning script, replayed in the page, ends the level; its state
//    hash is printed beside the native build's (--native);
// 4. the page is reloaded: the progress of that run is still in the store.
// Screenshots go to BUILD_WEB_DIR/shots/. Prints "N passed, N failed".
'use strict';
const path = require('path');
const fs = require('fs');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { serve } = require('./serve');

const argv = process.argv.slice(2);
const dir = path.resolve(argv.find((a) => !a.startsWith('--') && argv[argv.indexOf(a) - 1] !== '--native') || 'build-web');
const nativeBin = argv.includes('--native') ? argv[argv.indexOf('--native') + 1] : null;
const root = path.resolve(__dirname, '../..');
const shots = path.join(dir, 'shots');
fs.mkdirSync(shots, { recursive: true });

let passed = 0, failed = 0;
function check(name, ok, detail) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

// Mean and spread of a screenshot's pixels, worked out in the page.
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let n = 0, sum = 0, sq = 0;
    const colours = new Set();
    for (let i = 0; i < d.length; i += 4 * 7) {
      const v = 0.299 * d[i] + 0.587 * d[i + 1] + 0.114 * d[i + 2];
      n++; sum += v; sq += v * v;
      colours.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | (d[i + 2] >> 4));
    }
    const mean = sum / n;
    return { mean, sd: Math.sqrt(Math.max(0, sq / n - mean * mean)), colours: colours.size };
  }, png.toString('base64'));
}

// The store's values, read in the page from the browser's storage (the
// format of key_value_store.hpp).
async function storeValues(page) {
  return page.evaluate(() => {
    const FS = Module['FS'];
    const find = (d) => {
      for (const n of FS.readdir(d)) {
        if (n === '.' || n === '..') continue;
        const p = d + '/' + n;
        if (FS.isDir(FS.stat(p).mode)) { const r = find(p); if (r) return r; }
        else if (n === 'rexdays.store') return p;
      }
      return null;
    };
    const file = find('/libsdl');
    if (!file) return null;
    const b = FS.readFile(file);
    const v = new DataView(b.buffer, b.byteOffset, b.byteLength);
    let o = 12;
    const out = {};
    const count = v.getUint32(8, true);
    for (let i = 0; i < count; i++) {
      const kind = b[o]; o += 1;
      const kl = v.getUint32(o, true); o += 4;
      const key = new TextDecoder().decode(b.subarray(o, o + kl)); o += kl;
      if (kind === 1) { out[key] = v.getInt32(o, true); o += 4; }
      else if (kind === 2) { out[key] = v.getFloat32(o, true); o += 4; }
      else { const sl = v.getUint32(o, true); o += 4; out[key] = new TextDecoder().decode(b.subarray(o, o + sl)); o += sl; }
    }
    return out;
  });
}

async function main() {
  const server = await serve(dir, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=user-gesture-required'],
  });
  const context = await browser.newContext({ viewport: { width: 960, height: 540 }, hasTouch: true });
  const page = await context.newPage();
  const log = [];
  global.rexLog = log;
  page.on('console', (m) => log.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => log.push({ type: 'error', text: 'page error: ' + e.message }));
  const errors = () => log.filter((m) => m.type === 'error' || /\berror\b/i.test(m.text) && !/no error/i.test(m.text));

  // 1. The menu.
  const t0 = Date.now();
  await page.goto(base, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module['rexFirstFrame'], null, { timeout: 120000 });
  const firstFrame = await page.evaluate(() => Module['rexFirstFrame']);
  check('menu: first frame', true, `${Math.round(firstFrame)} ms after the page started loading (wall ${Date.now() - t0} ms)`);
  await page.waitForTimeout(2500);
  const menu = await page.screenshot({ path: path.join(shots, 'menu.png') });
  const ms = await pictureStats(page, menu);
  check('menu: the picture is not flat', ms.sd > 12 && ms.colours > 20, JSON.stringify(ms));
  const size = await page.evaluate(() => ({ w: canvas.width, h: canvas.height, css: [innerWidth, innerHeight], dpr: devicePixelRatio }));
  check('menu: the canvas fills the viewport at the pixel ratio',
        size.w === Math.round(size.css[0] * size.dpr) && size.h === Math.round(size.css[1] * size.dpr), JSON.stringify(size));
  check('menu: no error in the log', errors().length === 0, errors().map((m) => m.text).join(' | '));

  // 2. Touch: PLAY, then day 1 on the calendar; in the day two fingers, the
  // left one pushing the left stick to the right, the right one on the right
  // stick. The first touch turns the touch sticks on and starts the sound.
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const W = size.css[0], H = size.css[1];
  const tap = async (fx, fy) => {
    await touch('touchStart', [{ x: W * fx, y: H * fy, id: 1 }]);
    await page.waitForTimeout(120);
    await touch('touchEnd', []);
  };
  await tap(0.9156, 0.2889);  // PLAY
  await page.waitForTimeout(2500);
  await page.screenshot({ path: path.join(shots, 'calendar.png') });
  await tap(0.2823, 0.5688);  // day 1
  await page.waitForTimeout(8000);
  const before = await page.screenshot({ path: path.join(shots, 'day1_start.png') });
  const left = { x: W * 0.14, y: H * 0.78, id: 1 }, right = { x: W * 0.86, y: H * 0.78, id: 2 };
  await touch('touchStart', [left, right]);
  for (let i = 1; i <= 8; i++) {
    await touch('touchMove', [{ ...left, x: left.x + i * 8 }, { ...right, y: right.y - i * 2 }]);
    await page.waitForTimeout(40);
  }
  await page.waitForTimeout(2500);
  const moved = await page.screenshot({ path: path.join(shots, 'day1_moving.png') });
  await touch('touchEnd', []);
  const bs = await pictureStats(page, before), as = await pictureStats(page, moved);
  check('touch: day 1 started from the calendar and moves under the left stick',
        Math.abs(bs.mean - as.mean) > 0.5 || Math.abs(bs.sd - as.sd) > 0.5, `before ${JSON.stringify(bs)} after ${JSON.stringify(as)}`);
  const audio = await page.evaluate(() => Module['SDL2'] && Module['SDL2'].audioContext ? Module['SDL2'].audioContext.state : 'none');
  check('touch: the sound starts with the first touch', audio === 'running', audio);

  // 3. Day 1's winning script in the page (with --replay: it takes minutes).
  if (argv.includes('--replay')) {
    const frames = Number(fs.readFileSync(path.join(root, 'tests/replays/level001.txt'), 'utf8').match(/^end (\d+)/m)[1]);
    // A small page: software GL draws every replayed frame.
    await page.setViewportSize({ width: 480, height: 270 });
    await page.goto(`${base}?scene=level001&input=/replays/level001.txt&frames=${frames}&speed=30`, { waitUntil: 'load' });
    const tr = Date.now();
    await page.waitForFunction(() => window.Module && Module['rexResult'], null, { timeout: 1200000, polling: 1000 });
    const result = await page.evaluate(() => Module['rexResult']);
    await page.screenshot({ path: path.join(shots, 'day1_end.png') });
    check('replay: day 1 ran its frames in the page', result.frames === frames,
          `${result.frames} frames in ${Date.now() - tr} ms, state_hash ${result.hash}`);
    if (nativeBin) {
      const tmp = fs.mkdtempSync('/tmp/rexdays-web-native-');
      execFileSync(nativeBin, ['--headless', '--scene', 'level001', '--input', path.join(root, 'tests/replays/level001.txt'),
                               '--frames', String(frames), '--data-dir', tmp, '--dump', tmp + '/dump.json'],
                   { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
      const nat = JSON.parse(fs.readFileSync(tmp + '/dump.json', 'utf8')).state_hash;
      fs.rmSync(tmp, { recursive: true, force: true });
      console.log(`     day 1 state_hash: page ${result.hash}, native ${JSON.stringify(nat)}${JSON.stringify(nat) === result.hash ? ' (the same)' : ' (they differ)'}`);
    }
  }
  await page.waitForFunction(() => Module['rexStore'].written > 0 && Module['rexStore'].synced >= Module['rexStore'].written,
                             null, { timeout: 30000 }).catch(() => {});
  const synced = await page.evaluate(() => Module['rexStore']);
  check('store: the commits were synced to IndexedDB', synced.written > 0 && synced.synced >= synced.written,
        JSON.stringify(synced));

  // 4. Reload: the progress is still there.
  await page.setViewportSize({ width: 960, height: 540 });
  await page.goto(base, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module['rexFirstFrame'], null, { timeout: 120000 });
  await page.waitForTimeout(2000);
  await page.screenshot({ path: path.join(shots, 'menu_after_reload.png') });
  const values = await storeValues(page);
  check('reload: the progress is still in the store', values && values['zubrin_levelka'] >= 1,
        values ? `zubrin_levelka ${values['zubrin_levelka']}` : 'no store');

  check('log: no error in the whole run', errors().length === 0, errors().map((m) => m.text).slice(0, 5).join(' | '));
  fs.writeFileSync(path.join(shots, 'console.log'), log.map((m) => `${m.type}: ${m.text}`).join('\n') + '\n');
  await browser.close();
  server.close();
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  if (global.rexLog) fs.writeFileSync(path.join(shots, 'console.log'), global.rexLog.map((m) => `${m.type}: ${m.text}`).join('\n') + '\n'); console.log(`web: ${passed} passed, ${failed + 1} failed`); process.exit(1); });
