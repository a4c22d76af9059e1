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
// by more than `levels` in a channel, all pixels], or [-1, 0] when their
// sizes differ.
async function differing(page, a, b, levels = 24) {
  return page.evaluate(async (a, b, levels) => {
    const read = async (url) => {
      const img = await createImageBitmap(await (await fetch(url)).blob());
      const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
      c.drawImage(img, 0, 0);
      return c.getImageData(0, 0, img.width, img.height);
    };
    const [x, y] = [await read(a), await read(b)];
    if (x.width !== y.width || x.height !== y.height) return [-1, 0];
    let n = 0;
    for (let i = 0; i < x.data.length; i += 4)
      if (Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
                   Math.abs(x.data[i + 2] - y.data[i + 2])) > levels) n++;
    return [n, x.width * x.height];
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
// PNG file reference(frame) names: { frame, differing, total }.
async function replayAgainst(browser, base, url, w, h, reference) {
  const context = await browser.createBrowserContext();
  try {
    const { page, frame, png } = await replay(context, base, url, { width: w, height: h });
    const [n, total] = await differing(page, png, pngUrl(reference(frame)));
    return { frame, differing: n, total };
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
                   pngUrl, replay, replayAt, replayAgainst, drag, canvasLook, scaled, devices, turned, tap, pixel, isBlack };
