// What the page's tests share: a static server for build-web/site/ on 127.0.0.1,
// headless Chromium, a page opened at a size, its canvas's pixels.
'use strict';

const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const webserve = require('../../tools/webserve');

const root = path.resolve(__dirname, '../..');
const site = process.env.VUX_WEB_DIR || path.join(root, 'build-web/site');

// Serves site/, and the extra files given (URL path -> file), on a free port.
const serve = (extra = {}) => webserve.serve(site, 0, extra);

// The page's files served under prefix (a folder URL path) but for the
// one left out: URL path -> file, as serve() takes them.
function pageWithout(prefix, left) {
  const files = { [prefix]: path.join(site, 'index.html') };
  for (const f of fs.readdirSync(site))
    if (f !== left) files[prefix + f] = path.join(site, f);
  return files;
}

// Headless Chromium. WebGL2 through ANGLE on `angle`: the tests use
// SwiftShader, Chromium's own software renderer, which every machine has;
// "gl-egl" draws through the system's OpenGL ES (Mesa's llvmpipe here, the
// rasterizer the desktop build uses), which Chromium allows only past its
// GPU blocklist.
function launch(angle = 'swiftshader') {
  const gl = angle === 'swiftshader' ? ['--enable-unsafe-swiftshader'] : ['--ignore-gpu-blocklist'];
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // A long replay at 1440x900 keeps one wait going for minutes.
    protocolTimeout: 1800000,
    args: ['--no-sandbox', '--use-angle=' + angle, ...gl, '--disable-dev-shm-usage'],
  });
}

// A page of its own browser context (its own IndexedDB and storage) at w x h;
// `before` runs in each document before the page's scripts.
// w may be a whole viewport (lib.devices), h then unused.
async function open(browser, url, w, h, context, before) {
  const ctx = context || await browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.setViewport(typeof w === 'object' ? w : { width: w, height: h });
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.evaluateOnNewDocument(countPointerEvents);
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(url);
  return page;
}

// Counts the pointer events that reach the page (pointerStep waits on it).
function countPointerEvents() {
  window.pointerEventsSeen = 0;
  for (const type of ['pointerdown', 'pointermove', 'pointerup'])
    window.addEventListener(type, () => { window.pointerEventsSeen++; }, true);
}

// Does `act` (a press, move or release), waits until its pointer event has
// reached the page, then n frames. Under load the browser may hand an event
// over after the frame a test waited for, and two moves then arrive in one
// frame as one; waiting for each gives every step of a drag its own frame.
async function pointerStep(page, act, n = 1) {
  const seen = await page.evaluate(() => window.pointerEventsSeen);
  await act();
  await page.waitForFunction((s) => window.pointerEventsSeen > s, { timeout: 60000, polling: 20 }, seen);
  // The frames themselves, also while a message shows (frames() returns at
  // once then): a stroke painted under a message needs its frames too.
  const now = await page.evaluate(() => vuxStatus.frames);
  await page.waitForFunction((m) => vuxStatus.frames >= m, { timeout: 60000, polling: 20 }, now + n);
  return page.evaluate(() => vuxStatus);
}

// Waits until the page has painted at least n frames (or shows an error).
async function frames(page, n, timeout = 60000) {
  await page.waitForFunction((n) => vuxStatus.frames >= n || vuxStatus.error,
                             { timeout, polling: 50 }, n);
  return page.evaluate(() => vuxStatus);
}

// Waits for n more frames than now.
async function moreFrames(page, n) {
  const now = await page.evaluate(() => vuxStatus.frames);
  return frames(page, now + n);
}

// The canvas's pixels: { width, height, data } (RGBA rows, top first).
async function canvasPixels(page) {
  const r = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const t = document.createElement('canvas');
    t.width = c.width; t.height = c.height;
    const g = t.getContext('2d');
    g.drawImage(c, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height);
    return { width: d.width, height: d.height, data: Array.from(d.data) };
  });
  r.data = Uint8Array.from(r.data);
  return r;
}

// Reads the canvas in the page: the number of pixels not black, and the
// colours [r, g, b] under the CSS points given (a denser buffer's pixel at
// the point's place).
async function canvasLook(page, points = []) {
  return page.evaluate((points) => {
    const c = document.getElementById('canvas');
    const g = new OffscreenCanvas(c.width, c.height).getContext('2d');
    g.drawImage(c, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let lit = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 0) lit++;
    const r = c.getBoundingClientRect();
    const at = points.map(([x, y]) => {
      const i = (Math.floor(y * c.height / r.height) * c.width + Math.floor(x * c.width / r.width)) * 4;
      return [d[i], d[i + 1], d[i + 2]];
    });
    return { lit, at, width: c.width, height: c.height };
  }, points);
}

// Compares two pictures (data: URLs, read in the page): [pixels differing
// by more than `levels` in a channel, all pixels, the largest difference of
// a channel's mean over the pixels painted (not black) in either], or
// [-1, 0, 256] when their sizes differ.
async function differing(page, a, b, levels = 24) {
  return page.evaluate(async (a, b, levels) => {
    const read = async (url) => {
      const img = await createImageBitmap(await (await fetch(url)).blob());
      const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
      c.drawImage(img, 0, 0);
      return c.getImageData(0, 0, img.width, img.height);
    };
    const [x, y] = [await read(a), await read(b)];
    if (x.width !== y.width || x.height !== y.height) return [-1, 0, 256];
    let n = 0, painted = 0;
    const sums = [0, 0, 0];
    for (let i = 0; i < x.data.length; i += 4) {
      if (Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
                   Math.abs(x.data[i + 2] - y.data[i + 2])) > levels) n++;
      if (!(x.data[i] | x.data[i + 1] | x.data[i + 2] | y.data[i] | y.data[i + 1] | y.data[i + 2])) continue;
      painted++;
      for (let k = 0; k < 3; k++) sums[k] += x.data[i + k] - y.data[i + k];
    }
    const mean = painted ? Math.max(...sums.map((s) => Math.abs(s / painted))) : 0;
    return [n, x.width * x.height, mean];
  }, a, b, levels);
}

const pngUrl = (file) => 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');

// Keeps the canvas of the frame that painted a replay's last event as
// window.lastReplayed: { frame, png }.
function keepLastReplayed() {
  window.addEventListener('DOMContentLoaded', () => {
    const painted = vuxPage.framePainted;
    vuxPage.framePainted = (n, done) => {
      if (done && !window.lastReplayed)
        window.lastReplayed = { frame: n, png: document.getElementById('canvas').toDataURL() };
      painted(n, done);
    };
  });
}

// Opens base + '?replay=' + url + query on a page sized by `view` (a
// puppeteer viewport: width, height, deviceScaleFactor, isMobile, hasTouch)
// and waits for the frame that paints the last event. The page is left open
// (its context's to close): { page, frame, png }.
function replay(context, base, url, view, query = '') {
  return replayAt(context, base + '?replay=' + url + query, view);
}

// The same for any address that replays a recording (a link's #r=...);
// `before` runs in each document first, as open() takes it.
async function replayAt(context, address, view, before) {
  const page = await context.newPage();
  await page.setViewport(view);
  await page.evaluateOnNewDocument(keepLastReplayed);
  await page.evaluateOnNewDocument(countPointerEvents);
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(address);
  await page.waitForFunction(() => window.lastReplayed || vuxStatus.error,
                             { timeout: 600000, polling: 200 });
  const { frame, png, error } = await page.evaluate(() =>
    ({ ...window.lastReplayed, error: vuxStatus.error }));
  if (error) throw new Error(error);
  return { page, frame, png };
}

// A mouse drag through points, each step with frames of its own: the press
// two (with one, the stroke's melted start can stop short of the path's
// second point), each move one, the release three for the stroke's end.
async function drag(page, points) {
  await page.mouse.move(points[0][0], points[0][1]);
  await pointerStep(page, () => page.mouse.down(), 2);
  for (const [x, y] of points.slice(1)) await pointerStep(page, () => page.mouse.move(x, y));
  await pointerStep(page, () => page.mouse.up(), 3);
}

// Replays base + '?replay=' + url at w x h (a browser context of its own)
// and compares the canvas in the frame that painted the last event with the
// PNG file reference(frame) names: { frame, differing, total, meanOffset }
// (differing's figures).
async function replayAgainst(browser, base, url, w, h, reference) {
  const context = await browser.createBrowserContext();
  try {
    const { page, frame, png } = await replay(context, base, url, { width: w, height: h });
    const [n, total, meanOffset] = await differing(page, png, pngUrl(reference(frame)));
    return { frame, differing: n, total, meanOffset };
  } finally {
    await context.close();
  }
}

// The picture (a data: URL) drawn at w x h, smoothed: a denser canvas's
// picture brought down to its CSS size.
function scaled(page, url, w, h) {
  return page.evaluate(async (url, w, h) => {
    const img = await createImageBitmap(await (await fetch(url)).blob());
    const c = document.createElement('canvas');
    c.width = w; c.height = h;
    const g = c.getContext('2d');
    g.imageSmoothingQuality = 'high';
    g.drawImage(img, 0, 0, w, h);
    return c.toDataURL();
  }, url, w, h);
}

// Phones and tablets as the page's tests emulate them: CSS size, pixel
// ratio, touch.
const devices = {
  phone: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  tablet: { width: 1024, height: 1366, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};
// The same device turned a quarter.
const turned = (view) => ({ ...view, width: view.height, height: view.width });

// Taps the middle of the element `selector` names, scrolled into view
// first as a person would (the help scrolls on a phone).
async function tap(page, selector) {
  await page.$eval(selector, (e) => e.scrollIntoView({ block: 'nearest' }));
  const box = await (await page.$(selector)).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// PNG files of every kind for the image module's tests, from samples given
// as plain integers (row by row, each pixel's samples in the file's order:
// grey; grey, alpha; red, green, blue; ...; a palette index): layout is
// { width, height, colorType (0 grey, 2 RGB, 3 paletted, 4 grey+alpha,
// 6 RGBA), bitDepth, interlaced, samples, palette: [[r, g, b]...],
// paletteAlpha: [a...], key: [grey] or [r, g, b] }. Returns a Buffer.
const pngChannels = (colorType) => ({ 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 })[colorType];
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function pngChunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}
function pngFile(layout) {
  const { width, height, colorType, bitDepth } = layout;
  const n = pngChannels(colorType);
  const sample = (x, y, i) => layout.samples[(y * width + x) * n + i];
  // A row of the pixels at xs of row y, with filter byte 0, packed as the
  // file stores them (samples under 8 bits share bytes, 16 bits big-endian).
  const row = (xs, y) => {
    const out = Buffer.alloc(1 + Math.ceil(xs.length * n * bitDepth / 8));
    xs.forEach((x, k) => {
      for (let i = 0; i < n; i++) {
        const v = sample(x, y, i), at = k * n + i;
        if (bitDepth === 16) out.writeUInt16BE(v, 1 + 2 * at);
        else if (bitDepth === 8) out[1 + at] = v;
        else {
          const b = at * bitDepth;
          out[1 + (b >> 3)] |= v << (8 - bitDepth - (b & 7));
        }
      }
    });
    return out;
  };
  const range = (from, to, step) => {
    const r = [];
    for (let v = from; v < to; v += step) r.push(v);
    return r;
  };
  // Adam7's passes (x, y, x step, y step), or the whole image.
  const passes = layout.interlaced
    ? [[0, 0, 8, 8], [4, 0, 8, 8], [0, 4, 4, 8], [2, 0, 4, 4], [0, 2, 2, 4], [1, 0, 2, 2], [0, 1, 1, 2]]
    : [[0, 0, 1, 1]];
  const rows = [];
  for (const [x0, y0, dx, dy] of passes) {
    const xs = range(x0, width, dx);
    if (xs.length) for (const y of range(y0, height, dy)) rows.push(row(xs, y));
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([bitDepth, colorType, 0, 0, layout.interlaced ? 1 : 0], 8);
  const chunks = [pngChunk('IHDR', ihdr)];
  if (layout.palette) chunks.push(pngChunk('PLTE', Buffer.from(layout.palette.flat())));
  if (layout.paletteAlpha) chunks.push(pngChunk('tRNS', Buffer.from(layout.paletteAlpha)));
  if (layout.key) {
    const key = Buffer.alloc(2 * layout.key.length);
    layout.key.forEach((v, i) => key.writeUInt16BE(v, 2 * i));
    chunks.push(pngChunk('tRNS', key));
  }
  chunks.push(pngChunk('IDAT', require('zlib').deflateSync(Buffer.concat(rows))));
  chunks.push(pngChunk('IEND', Buffer.alloc(0)));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), ...chunks]);
}

// A 24-bit BMP file of width x height pixels from rgb (3 bytes a pixel, the
// top row first), for the tests of the browser's decoding.
function bmpFile(width, height, rgb) {
  const stride = Math.ceil(width * 3 / 4) * 4, size = 54 + stride * height;
  const b = Buffer.alloc(size);
  b.write('BM', 0, 'ascii');
  b.writeUInt32LE(size, 2);
  b.writeUInt32LE(54, 10);
  b.writeUInt32LE(40, 14);
  b.writeInt32LE(width, 18);
  b.writeInt32LE(height, 22); // positive: the bottom row first
  b.writeUInt16LE(1, 26);
  b.writeUInt16LE(24, 28);
  b.writeUInt32LE(stride * height, 34);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) {
      const from = (y * width + x) * 3, to = 54 + (height - 1 - y) * stride + x * 3;
      b[to] = rgb[from + 2];
      b[to + 1] = rgb[from + 1];
      b[to + 2] = rgb[from];
    }
  return b;
}

const pixel = (img, x, y) => {
  const i = (y * img.width + x) * 4;
  return [img.data[i], img.data[i + 1], img.data[i + 2]];
};
const isBlack = (p) => p[0] + p[1] + p[2] === 0;

// The sketches of examples/ named, built for the desktop in dir against the
// toolkit of build/ installed into dir/prefix, as another project builds
// them: dir/build/NAME.
function nativeExamples(dir, names) {
  const { execFileSync } = require('child_process');
  const run = (cmd, args) => execFileSync(cmd, args, { stdio: ['ignore', 'ignore', 'inherit'] });
  run('cmake', ['--install', path.join(root, 'build'), '--prefix', path.join(dir, 'prefix')]);
  run('cmake', ['-S', path.join(root, 'examples'), '-B', path.join(dir, 'build'),
                '-DCMAKE_PREFIX_PATH=' + path.join(dir, 'prefix')]);
  run('cmake', ['--build', path.join(dir, 'build'), '-j2', '--target', ...names]);
  return path.join(dir, 'build');
}

// The number of colours on the canvas, counted up to `most`.
async function canvasColours(page, most = 2) {
  return page.evaluate((most) => {
    const c = document.getElementById('canvas');
    const g = new OffscreenCanvas(c.width, c.height).getContext('2d');
    g.drawImage(c, 0, 0);
    const d = new Uint32Array(g.getImageData(0, 0, c.width, c.height).data.buffer);
    const seen = new Set();
    for (let i = 0; i < d.length && seen.size < most; i++) seen.add(d[i]);
    return seen.size;
  }, most);
}

module.exports = { root, site, serve, nativeExamples, canvasColours, pageWithout, launch, open, frames, moreFrames, pointerStep, canvasPixels, differing,
                   pngUrl, replay, replayAt, replayAgainst, drag, canvasLook, scaled, devices, turned, tap, pixel, isBlack,
                   pngFile, bmpFile };
