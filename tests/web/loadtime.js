#!/usr/bin/env node
// How the page arrives (not a test): for a phone, a tablet and a desktop
// (Chromium's device emulation) on "Fast 4G" and "Slow 4G" (DevTools'
// throttling presets), the time to the loading sign (the first paint) and
// to the painter's first frame on a first visit and on the next start
// (from the service worker's cache); then the requests a reload
// moves with the project's server, with the service worker and without it,
// and the page's files' size, plain and gzipped.
// Run after tools/webbuild.sh: node tests/web/loadtime.js [--reload-only]
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const lib = require('./lib');

const devices = [
  ['phone', { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
  ['tablet', { width: 1024, height: 1366, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
  ['desktop', { width: 1440, height: 900, deviceScaleFactor: 1, isMobile: false, hasTouch: false }],
];
// DevTools' presets: throughput in bytes a second, latency the round trip.
const networks = process.argv.includes('--reload-only') ? [] : [
  ['Fast 4G', { latency: 165, downloadThroughput: 9e6 / 8 * 0.9, uploadThroughput: 1.5e6 / 8 * 0.9 }],
  ['Slow 4G', { latency: 562.5, downloadThroughput: 1.6e6 / 8 * 0.9, uploadThroughput: 750e3 / 8 * 0.9 }],
];

async function firstVisit(browser, url, viewport, network) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network });
  await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 300000 });
  await page.waitForFunction(() => window.vuxStatus && (vuxStatus.frames > 0 || vuxStatus.error),
                             { timeout: 300000, polling: 50 });
  const times = () => page.evaluate(() => ({
    sign: Math.round((performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime || -1),
    frame: vuxStatus.firstFrameMs, error: vuxStatus.error }));
  const first = await times();
  // The next start, the files coming from the service worker.
  await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 300000, polling: 100 });
  await page.reload({ waitUntil: 'domcontentloaded', timeout: 300000 });
  await page.waitForFunction(() => window.vuxStatus && (vuxStatus.frames > 0 || vuxStatus.error),
                             { timeout: 300000, polling: 50 });
  const next = await times();
  await context.close();
  return { ...first, next };
}

// The reload's requests as the server answered them: { url, status, bytes }.
async function reload(browser, server, url, bypassWorker) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await page.goto(url);
  await page.waitForFunction(() => vuxStatus.frames >= 3, { timeout: 60000 });
  if (!bypassWorker) {
    await page.waitForFunction(async () => navigator.serviceWorker.controller &&
      (await caches.keys()).length === 1, { timeout: 60000 });
  }
  await cdp.send('Network.setBypassServiceWorker', { bypass: bypassWorker });
  const seen = [];
  const log = (req, res) => res.on('finish', () =>
    seen.push({ url: req.url, status: res.statusCode, bytes: Number(res.getHeader('content-length')) || 0 }));
  server.on('request', log);
  await page.reload();
  await page.waitForFunction(() => vuxStatus.frames >= 3, { timeout: 60000 });
  await new Promise((r) => setTimeout(r, 1000));
  server.off('request', log);
  await context.close();
  return seen;
}

(async () => {
  const { server, url } = await lib.serve();
  const browser = await lib.launch();
  try {
    for (const [net, conditions] of networks) {
      for (const [name, viewport] of devices) {
        const r = await firstVisit(browser, url, viewport, conditions);
        console.log(`${net} ${name}: first visit: loading sign ${r.sign} ms, first frame ${r.frame} ms` +
                    (r.error ? ` (${r.error})` : '') + `; next start: loading sign ${r.next.sign} ms, ` +
                    `first frame ${r.next.frame} ms`);
      }
    }
    for (const bypass of [true, false]) {
      const rs = await reload(browser, server, url, bypass);
      const statuses = {};
      for (const r of rs) statuses[r.status] = (statuses[r.status] || 0) + 1;
      console.log(`reload ${bypass ? 'without' : 'with'} the service worker: ${rs.length} requests reached ` +
                  `the server ${JSON.stringify(statuses)}, ${rs.reduce((n, r) => n + r.bytes, 0)} bytes of bodies` +
                  (rs.length ? ': ' + rs.map((r) => r.url + ' ' + r.status).join(', ') : ''));
    }
  } finally {
    await browser.close();
    server.close();
  }
  let plain = 0, zipped = 0;
  for (const f of fs.readdirSync(lib.site)) {
    const data = fs.readFileSync(path.join(lib.site, f));
    plain += data.length;
    zipped += zlib.gzipSync(data, { level: 9 }).length;
  }
  console.log(`the page's files: ${plain} bytes, ${zipped} gzipped`);
})().catch((e) => { console.error('loadtime: ' + e.message); process.exit(1); });
