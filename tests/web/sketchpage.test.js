// A sketch's page, the shell every sketch gets, through a probe sketch
// (sketches/probe.cpp, which shows its input as colours) built by
// ./run web-sketch: the canvas has the sketch's window size, centred; keys
// come with the desktop's codes, the pointer and touch as the mouse with its
// buttons, the wheel as its steps; saveNextFrame (the probe's s) downloads
// the frame as a PNG named after the sketch; a failure in the sketch is one message on the page.
'use strict';

const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { test, before, after } = require('node:test');
const lib = require('./lib');
const webserve = require('../../tools/webserve');

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vux-web-sketch-'));
let browser, server, base, page;
const errors = [];

// Builds a sketch's file with ./run web-sketch: the page's folder.
const buildSketch = (file) => execFileSync(path.join(lib.root, 'run'), ['web-sketch', file, '--build-only'],
  { encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'] }).trim().split('\n').pop();

before(async () => {
  const dir = buildSketch(path.join(__dirname, 'sketches/probe.cpp'));
  fs.cpSync(dir, path.join(tmp, 'probe'), { recursive: true });
  ({ server, url: base } = await webserve.serve(path.join(tmp, 'probe'), 0));
  browser = await lib.launch();
  page = await browser.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({ width: 800, height: 600, hasTouch: true });
  await page.goto(base + 'probe.html?ratio=1');
  await lib.frames(page, 2);
});
after(async () => { await browser.close(); server.close(); fs.rmSync(tmp, { recursive: true, force: true }); });

// The colour at the frame's point (x, y) after the next frames.
async function colourAt(x, y) {
  await lib.moreFrames(page, 2);
  return (await lib.canvasLook(page, [[x + 0.5, y + 0.5]])).at[0];
}

const red = [255, 0, 0], green = [0, 255, 0], blue = [0, 0, 255], white = [255, 255, 255],
  yellow = [255, 255, 0], grey = [128, 128, 128], magenta = [255, 0, 255];

test('the canvas has the sketch\'s size, centred in the window', async () => {
  const r = await page.$eval('#canvas', (c) => { const b = c.getBoundingClientRect(); return [b.x, b.y, b.width, b.height, c.width, c.height]; });
  assert.deepStrictEqual(r, [200, 150, 400, 300, 400, 300]);
  assert.deepStrictEqual(await page.evaluate(() => vuxStatus.error), '');
});

test('keys, the pointer\'s buttons, the wheel and touch reach the sketch as on the desktop', async () => {
  // Page point = frame point + the canvas's corner (200, 150).
  const cases = [
    ['r', async () => page.keyboard.press('r'), [300, 250], red],
    ['F1', async () => page.keyboard.press('F1'), [300, 250], blue],
    ['g', async () => page.keyboard.press('g'), [300, 250], green],
    ['pointer, no button', async () => page.mouse.move(300, 250), [100, 100], grey],
    ['left button', async () => page.mouse.down({ button: 'left' }), [100, 100], white],
    ['released', async () => page.mouse.up({ button: 'left' }), [100, 100], grey],
    ['right button', async () => page.mouse.down({ button: 'right' }), [100, 100], yellow],
    ['released', async () => page.mouse.up({ button: 'right' }), [100, 100], grey],
    ['wheel', async () => page.mouse.wheel({ deltaY: -100 }), [5, 5], magenta],
    ['touch', async () => page.touchscreen.touchStart(500, 400), [300, 250], white],
  ];
  for (const [what, act, [x, y], colour] of cases) {
    await act();
    assert.deepStrictEqual(await colourAt(x, y), colour, what);
  }
  await page.touchscreen.touchEnd();
  assert.deepStrictEqual(errors, []);
});

test('saveNextFrame downloads the frame as a PNG named after the sketch', async () => {
  await page.evaluate(() => {
    zkShell.download = (name, type, bytes) => { window.saved = { name, type, head: Array.from(bytes.slice(0, 8)) }; };
  });
  await page.keyboard.press('s');
  await page.waitForFunction(() => window.saved, { timeout: 30000 });
  const saved = await page.evaluate(() => window.saved);
  assert.match(saved.name, /^probe-\d{8}-\d{6}\.png$/);
  assert.strictEqual(saved.type, 'image/png');
  assert.deepStrictEqual(saved.head, [137, 80, 78, 71, 13, 10, 26, 10]);
});

test('a sketch that throws stops with one message on the page', async () => {
  const file = path.join(tmp, 'thrower.cpp');
  fs.writeFileSync(file, '#include "zk.h"\n#include <stdexcept>\n' +
    'void zktoolkit::loop() { if (ticks() == 3) throw std::runtime_error("no more frames here"); }\n' +
    'int main(int argc, char** argv) { return zktoolkit::run(argc, argv); }\n');
  const dir = buildSketch(file);
  const { server: own, url } = await webserve.serve(dir, 0);
  try {
    const other = await browser.newPage();
    await other.goto(url + 'thrower.html');
    await other.waitForFunction(() => vuxStatus.error, { timeout: 30000 });
    const { error, frames } = await other.evaluate(() => vuxStatus);
    assert.strictEqual(error, 'thrower stopped: no more frames here');
    assert.ok(frames >= 2 && frames <= 3, `${frames} frames before it stopped`);
    assert.ok(await other.$eval('#message', (m) => !m.hidden && m.textContent.includes('no more frames here')));
    await other.close();
  } finally {
    own.close();
  }
});
