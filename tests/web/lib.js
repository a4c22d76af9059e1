// What the page's tests share: a static server for build-web/ on 127.0.0.1,
// headless Chromium, a page opened at a size, its canvas's pixels.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../..');
const site = process.env.VUX_WEB_DIR || path.join(root, 'build-web');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.txt': 'text/plain' };

// Serves site/, and the extra files given (URL path -> file), on a free port.
function serve(extra = {}) {
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(req.url.split('?')[0]);
    const file = extra[url] || path.join(site, url === '/' ? 'index.html' : url);
    if (!file.startsWith(site) && !extra[url]) { res.writeHead(403); res.end(); return; }
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end('not found'); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(req.method === 'HEAD' ? undefined : data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({ server, url: 'http://127.0.0.1:' + server.address().port + '/' });
  }));
}

function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-dev-shm-usage'],
  });
}

// A page of its own browser context (its own IndexedDB and storage) at w x h.
async function open(browser, url, w, h, context) {
  const ctx = context || await browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.setViewport({ width: w, height: h });
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(url);
  return page;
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

const pixel = (img, x, y) => {
  const i = (y * img.width + x) * 4;
  return [img.data[i], img.data[i + 1], img.data[i + 2]];
};
const isBlack = (p) => p[0] + p[1] + p[2] === 0;

module.exports = { root, site, serve, launch, open, frames, moreFrames, canvasPixels, pixel, isBlack };
