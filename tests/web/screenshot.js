#!/usr/bin/env node
// Takes docs/web-page.png: the page at 960x600 in headless Chromium, three
// strokes painted with the mouse in the fourth style (a spiral, a wave and a
// loop, mirrored),
// the help shown as a first visit shows it. With --phone it takes
// docs/web-phone.png instead: the page on a phone (390x844, pixel ratio 3,
// touch), the same strokes painted with a finger at 0.4 of their size,
// the toolbar shown, at half the phone's pixels.
// Run after tools/webbuild.sh: node tests/web/screenshot.js [--phone] [OUT.png]
'use strict';

const { execFileSync } = require('child_process');
const path = require('path');
const lib = require('./lib');

const args = process.argv.slice(2);
const phone = args.includes('--phone');
const out = args.filter((a) => a !== '--phone')[0] ||
  path.join(lib.root, phone ? 'docs/web-phone.png' : 'docs/web-page.png');
const W = 960, H = 600;

const spiral = Array.from({ length: 60 }, (_, i) => {
  const a = i * 0.28, r = 20 + i * 2.6;
  return [300 + r * Math.cos(a), 300 + r * Math.sin(a)];
});
const wave = Array.from({ length: 50 }, (_, i) => [80 + i * 16, 480 + 50 * Math.sin(i * 0.35)]);
const loop = Array.from({ length: 50 }, (_, i) => {
  const a = i * 0.14;
  return [640 + 150 * Math.sin(a), 220 + 110 * Math.sin(2 * a)];
});

async function stroke(page, points) {
  if (phone) return touchStroke(page, points);
  await page.mouse.move(points[0][0], points[0][1]);
  await page.mouse.down();
  for (const [x, y] of points.slice(1)) {
    await page.mouse.move(x, y);
    await lib.moreFrames(page, 1);
  }
  await page.mouse.up();
}

// On the phone: the strokes shrunk into its width, moved down its height.
async function touchStroke(page, points) {
  const at = ([x, y]) => [15 + x * 0.38, 200 + y * 0.75];
  await page.touchscreen.touchStart(...at(points[0]));
  for (const p of points.slice(1)) {
    await page.touchscreen.touchMove(...at(p));
    await lib.moreFrames(page, 1);
  }
  await page.touchscreen.touchEnd();
}

(async () => {
  const { server, url } = await lib.serve();
  const browser = await lib.launch();
  try {
    const page = phone ? await lib.open(browser, url + '?ratio=3', lib.devices.phone)
      : await lib.open(browser, url, W, H);
    await lib.frames(page, 3);
    // The help covers the strokes' corner while they are painted.
    await page.evaluate(() => { document.getElementById('help').hidden = true; });
    for (let i = 0; i < 3; i++) { // the fourth style
      await page.keyboard.press('Space');
      await lib.moreFrames(page, 2);
    }
    await page.keyboard.press('m'); // mirror
    for (const s of [spiral, wave, loop]) {
      await stroke(page, s);
      await lib.moreFrames(page, 5);
    }
    await lib.moreFrames(page, 20);
    if (!phone) await page.evaluate(() => { document.getElementById('help').hidden = false; });
    await page.screenshot({ path: out });
    if (phone) execFileSync('gm', ['mogrify', '-resize', '50%', out]);
    console.log(out);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => { console.error('screenshot: ' + e.message); process.exit(1); });
