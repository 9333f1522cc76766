// The web build in Debian's Chromium, headless, as a phone (412 x 915 CSS pixels at 2.6, touch):
// auto-player lines equal the native program's, screenshots match the native ones, touch plays,
// saves survive a reload, and a second visit starts offline.
//   node tests/web/browser-test.mjs SITE_DIR NATIVE_PROGRAM OUT_DIR
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import { createRequire } from 'node:module';

const require = createRequire(process.env.GP_WEB_NPM ? path.join(process.env.GP_WEB_NPM, 'x.js') : import.meta.url);
const { chromium } = require('playwright-core');

const [site, native, out] = process.argv.slice(2);
fs.mkdirSync(out, { recursive: true });
const here = path.dirname(new URL(import.meta.url).pathname);
const repo = path.resolve(here, '..', '..');

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { }
  }
  throw new Error('chromium is not on PATH (apt-get install chromium)');
}

async function serve() {
  const p = spawn(path.join(repo, 'scripts', 'web-serve.py'), ['--site', site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    p.stdout.on('data', d => { const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(d.toString()); if (m) resolve(m[0]); });
    p.on('exit', c => reject(new Error('server exited ' + c)));
  });
  return { url, stop: () => p.kill() };
}

function nativeLine(level, seed) {
  return execFileSync(native, ['--headless', '--bot', '--level', String(level), '--seed', String(seed)]).toString().trim();
}

async function waitState(page, state, ms) {
  await page.waitForFunction(s => window.gpState === s, state, { timeout: ms });
}

// Pixels that differ by more than `slack` in any channel, as a share of all.
function differingShare(a, b, slack) {
  const pa = decodePng(a), pb = decodePng(b);
  if (pa.w !== pb.w || pa.h !== pb.h) return 1;
  let bad = 0;
  for (let i = 0; i < pa.px.length; i += 4) {
    if (Math.abs(pa.px[i] - pb.px[i]) > slack || Math.abs(pa.px[i + 1] - pb.px[i + 1]) > slack ||
        Math.abs(pa.px[i + 2] - pb.px[i + 2]) > slack) bad++;
  }
  return bad / (pa.w * pa.h);
}

// A small PNG reader for 8-bit RGB/RGBA non-interlaced images (what cairo and SDL write).
function decodePng(buf) {
  const zlib = require('node:zlib');
  let pos = 8, w = 0, h = 0, type = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), kind = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') { w = data.readUInt32BE(0); h = data.readUInt32BE(4); type = data[9]; }
    if (kind === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const px = new Uint8Array(w * h * 4);
  const stride = w * bpp;
  let prev = new Uint8Array(stride);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)];
    const line = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let p = 0;
      if (f === 1) p = a; else if (f === 2) p = b; else if (f === 3) p = (a + b) >> 1;
      else if (f === 4) { const q = a + b - c; const pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c); p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < w; x++) {
      px[(y * w + x) * 4] = line[x * bpp]; px[(y * w + x) * 4 + 1] = line[x * bpp + 1];
      px[(y * w + x) * 4 + 2] = line[x * bpp + 2]; px[(y * w + x) * 4 + 3] = bpp === 4 ? line[x * bpp + 3] : 255;
    }
    prev = line;
  }
  return { w, h, px };
}

// The mean colour of a 9 x 9 patch around (fx, fy), fractions of the picture's size.
function patchColour(img, fx, fy) {
  const cx = Math.round(fx * (img.w - 1)), cy = Math.round(fy * (img.h - 1));
  const sum = [0, 0, 0];
  for (let y = cy - 4; y <= cy + 4; y++)
    for (let x = cx - 4; x <= cx + 4; x++)
      for (let c = 0; c < 3; c++) sum[c] += img.px[(y * img.w + x) * 4 + c];
  return sum.map(v => Math.round(v / 81));
}

// The button hues by name: the strongest channel, red split into red and orange by its green.
function hueName([r, g, b]) {
  if (b >= r && b >= g) return 'blue';
  if (g >= r) return 'green';
  return g >= 0.38 * r ? 'orange' : 'red';
}

const server = await serve();
const userDir = fs.mkdtempSync(path.join(os.tmpdir(), 'gp-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const context = await chromium.launchPersistentContext(userDir, {
  executablePath: chromiumPath(), args, headless: true,
  viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true,
});
const page = context.pages()[0] || await context.newPage();
const errors = [];
page.on('pageerror', e => errors.push(String(e)));

try {
  // 1. The auto-player's result lines equal the native program's.
  const table = [[1, 3], [1, 11], [2, 5], [3, 7], [5, 2], [6, 1]];
  for (const [level, seed] of table) {
    const t0 = Date.now();
    await page.goto(`${server.url}index.html?headless&bot&level=${level}&seed=${seed}`);
    await waitState(page, 'ended', 120000);
    const web = (await page.evaluate(() => window.gpLines.find(l => l.startsWith('{"level"')))) || '';
    const nat = nativeLine(level, seed);
    check(web === nat, `level ${level} seed ${seed}: browser line equals native (${Date.now() - t0} ms)\n       web    ${web}\n       native ${nat}`);
  }

  // 2. Screenshots of home, map and play equal the native ones within a small tolerance.
  for (const [scene, name] of [[0, 'home'], [1, 'map'], [2, 'play']]) {
    const opts = ['--width', '720', '--height', '1280', '--frames', '90', '--scene', String(scene), '--unlocked', '4', '--seed', '1'];
    const nativeFile = path.join(out, `native-${name}.png`);
    execFileSync(native, ['--headless', ...opts, '--screenshot', nativeFile, ...(scene === 2 ? ['--level', '1'] : [])]);
    const q = `headless&width=720&height=1280&frames=90&scene=${scene}&unlocked=4&seed=1&screenshot=/tmp/s.png${scene === 2 ? '&level=1' : ''}`;
    await page.goto(`${server.url}index.html?${q}`);
    await waitState(page, 'ended', 60000);
    const png = Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/tmp/s.png'))));
    fs.writeFileSync(path.join(out, `web-${name}.png`), png);
    const share = differingShare(png, fs.readFileSync(nativeFile), 8);
    check(share < 0.01, `${name} screenshot matches native: ${(share * 100).toFixed(3)} % of pixels differ`);
  }

  // 3. The buttons keep their colours on the page's own canvas (WebGL, not the headless
  //    screenshots above): a patch of each button's body against the native render at the
  //    same pixel size, and its hue by name. A fault once drew every pill yellow to blue.
  const canvasSize = [Math.round(412 * 2.6), Math.round(915 * 2.6)];
  const buttonScreens = [
    ['home', '', [['PLAY', 0.283, 0.590, 'green'], ['music', 0.142, 0.912, 'blue'], ['games', 0.772, 0.918, 'red'],
                  ['star', 0.560, 0.915, 'orange']]],
    ['quit', 'dialog=quit&level=1', [['Quit', 0.198, 0.590, 'red'], ['Stay', 0.560, 0.590, 'green']]],
    ['pause', 'dialog=pause&level=1', [['Continue', 0.262, 0.421, 'green'], ['Replay', 0.262, 0.503, 'orange'],
                                       ['Map', 0.262, 0.584, 'blue']]],
  ];
  for (const [name, q, buttons] of buttonScreens) {
    const nativeFile = path.join(out, `native-buttons-${name}.png`);
    const opts = new URLSearchParams(q);
    const extra = [...opts].flatMap(([k, v]) => [`--${k}`, v]);
    if (!opts.has('level')) extra.push('--scene', '0');
    execFileSync(native, ['--headless', '--width', String(canvasSize[0]), '--height', String(canvasSize[1]), '--frames', '150',
                          '--unlocked', '4', '--seed', '1', ...extra, '--screenshot', nativeFile]);
    // A save folder outside the kept one: a level left open here is not offered again later.
    await page.goto(`${server.url}index.html?unlocked=4&seed=1&data-dir=/tmp/buttons${q ? '&' + q : ''}`);
    await waitState(page, 'running', 60000);
    await page.waitForTimeout(2500);
    const webFile = path.join(out, `phone-buttons-${name}.png`);
    await page.screenshot({ path: webFile });
    const web = decodePng(fs.readFileSync(webFile)), nat = decodePng(fs.readFileSync(nativeFile));
    for (const [button, fx, fy, hue] of buttons) {
      const a = patchColour(web, fx, fy), b = patchColour(nat, fx, fy);
      const close = a.every((c, i) => Math.abs(c - b[i]) <= 24);
      check(close && hueName(a) === hue && hueName(b) === hue,
            `${name}: the ${button} button is ${hue} on the page as natively (page ${a.join(',')}, native ${b.join(',')})`);
    }
  }

  // A browser without WebGL draws through SDL's software renderer, at CSS pixels scaled up by
  // the page: the home screen fills the canvas (it once filled only its top-left corner).
  {
    const plain = await chromium.launch({ executablePath: chromiumPath(), args: [...args, '--disable-3d-apis'], headless: true });
    try {
      const p = await (await plain.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6,
                                                isMobile: true, hasTouch: true })).newPage();
      await p.goto(`${server.url}index.html?unlocked=4&seed=1&data-dir=/tmp/buttons`);
      await p.waitForFunction(() => window.gpState === 'running', null, { timeout: 60000 });
      await p.waitForTimeout(2000);
      const file = path.join(out, 'phone-home-without-webgl.png');
      await p.screenshot({ path: file });
      const img = decodePng(fs.readFileSync(file));
      const playColour = patchColour(img, 0.283, 0.590), games = patchColour(img, 0.772, 0.918);
      check(hueName(playColour) === 'green' && hueName(games) === 'red',
            `without WebGL the home screen fills the page (PLAY ${playColour.join(',')}, games ${games.join(',')})`);
    } finally {
      await plain.close();
    }
  }

  // 4. By touch: the home screen's PLAY, a level on the map, shots, the pause.
  await page.goto(`${server.url}index.html?unlocked=3`);
  await waitState(page, 'running', 60000);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(out, 'phone-home.png') });
  const size = await page.evaluate(() => [innerWidth, innerHeight, devicePixelRatio, document.getElementById('canvas').width]);
  check(size[3] >= Math.round(size[0] * size[2]) - 1, `the canvas is drawn at the device's pixels (${size[3]} for ${size[0]} x ${size[2]})`);
  // A finger held for a few frames, as a person taps (a press and release in one frame is not a tap).
  const cdp = await context.newCDPSession(page);
  const shot = async what => { const f = path.join(out, `phone-${what}.png`); await page.screenshot({ path: f }); return fs.readFileSync(f); };
  const tap = async (fx, fy, what) => {
    const x = Math.round(size[0] * fx), y = Math.round(size[1] * fy);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await page.waitForTimeout(120);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForTimeout(1500);
    return shot(what);
  };
  const home = fs.readFileSync(path.join(out, 'phone-home.png'));
  const map = await tap(0.5, 0.58, 'after-play');
  check(differingShare(home, map, 8) > 0.3, 'tapping PLAY opens the map');
  const play = await tap(0.762, 0.707, 'after-level');
  check(differingShare(map, play, 8) > 0.3, 'tapping level 3 on the map opens it');
  for (let i = 0; i < 4; i++) await tap(0.3 + 0.1 * i, 0.3, `shot-${i}`);
  // Drawn frames per second while a level plays, for the report.
  const fps = await page.evaluate(() => new Promise(resolve => {
    let n = 0; const t0 = performance.now();
    const f = () => { n++; if (performance.now() - t0 < 3000) requestAnimationFrame(f); else resolve(n * 1000 / (performance.now() - t0)); };
    requestAnimationFrame(f);
  }));
  // The page's peak memory after home, map and a level with its music: wasm memory only grows,
  // so its size now is its peak; with the JS heap it stays under a phone's 128 MB.
  await cdp.send('Performance.enable');
  const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map(m => [m.name, m.value]));
  const wasm = await page.evaluate(() => typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : 0);
  const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  const mb = v => (v / 1048576).toFixed(1);
  console.log(`info frames drawn per second in play: ${fps.toFixed(1)}`);
  check(wasm > 0 && wasm + metrics.JSHeapUsedSize < 128 * 1048576,
        `the page's peak memory is under 128 MB: wasm ${mb(wasm)} MB + JS heap ${mb(metrics.JSHeapUsedSize)} MB (audio ${audio})`);
  const beforePause = await shot('before-pause');
  await page.evaluate(() => history.back());
  await page.waitForTimeout(1500);
  const paused = await shot('paused');
  check(differingShare(beforePause, paused, 8) > 0.05, 'the back gesture pauses the level');
  check(errors.length === 0, `touch play raised no page errors ${errors.join('; ')}`);

  // 5. A reload keeps the progress: the auto-player wins level 1 into the page's save folder,
  //    then the stored preferences after a reload hold it.
  await page.goto(`${server.url}index.html?headless&bot&level=1&seed=3&data-dir=/saves/glimmerpop`);
  await waitState(page, 'ended', 120000);
  await page.waitForFunction(() => (window.gpSaved || 0) > 0, null, { timeout: 10000 }).catch(() => {});
  await page.goto(`${server.url}index.html?dump-prefs`);
  await waitState(page, 'ended', 60000);
  const prefs = (await page.evaluate(() => window.gpLines.join('\n')));
  fs.writeFileSync(path.join(out, 'prefs-after-reload.json'), prefs);
  let stars = null;
  try { stars = JSON.parse(prefs).num_star_level_1.value; } catch { }
  check(stars === 3, `the stored progress is there after a reload (level 1: ${stars} stars)`);

  // 6. Offline after the first visit: the service worker serves every file.
  await page.goto(`${server.url}index.html`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(1000);
  await context.setOffline(true);
  server.stop();
  await page.goto(`${server.url}index.html`);
  await waitState(page, 'running', 60000).then(() => check(true, 'starts offline after the first visit'),
                                                () => check(false, 'starts offline after the first visit'));
  await context.setOffline(false);
} finally {
  await context.close();
  server.stop();
  fs.rmSync(userDir, { recursive: true, force: true });
}
console.log(failures ? `${failures} browser check(s) failed` : 'every browser check passed');
process.exit(failures ? 1 : 0);
