// The web page in headless Chromium: painting with the mouse and a finger,
// the keys, saving, the journal, replays from the address and the messages.
'use strict';

const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { test, describe, before, after } = require('node:test');
const lib = require('./lib');

const W = 480, H = 320;
let browser, server, base;
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vux-web-'));
const badRecording = path.join(tmp, 'bad.txt');
fs.writeFileSync(badRecording, 'vux-recording 1\n0 reshape 480 320\n3 button 0 0 ten 20\n');

before(async () => {
  ({ server, url: base } = await lib.serve({ '/bad.txt': badRecording,
    '/icon.txt': path.join(lib.root, 'docs/recordings/icon.txt'),
    '/nodata/': path.join(lib.site, 'index.html'),
    '/nodata/page.js': path.join(lib.site, 'page.js') }));
  browser = await lib.launch();
});
after(async () => { await browser.close(); server.close(); fs.rmSync(tmp, { recursive: true }); });

// A page ready to paint, its help closed.
async function ready(query = '', context, before) {
  const page = await lib.open(browser, base + query, W, H, context, before);
  await lib.frames(page, 3);
  await page.evaluate(() => { document.getElementById('help').hidden = true; });
  return page;
}

const lit = (img) => { let n = 0; for (let i = 0; i < img.data.length; i += 4)
  if (img.data[i] + img.data[i + 1] + img.data[i + 2] > 0) n++; return n; };

// Each step of the drag gets frames of its own: the press two (with one, the
// stroke's melted start can stop short of the path's second point), each
// move one, the release three for the stroke's end to be drawn.
async function drag(page, points) {
  await page.mouse.move(points[0][0], points[0][1]);
  await lib.pointerStep(page, () => page.mouse.down(), 2);
  for (const [x, y] of points.slice(1)) await lib.pointerStep(page, () => page.mouse.move(x, y));
  await lib.pointerStep(page, () => page.mouse.up(), 3);
}

const diagonal = Array.from({ length: 12 }, (_, i) => [120 + i * 20, 100 + i * 10]);

describe('painting', () => {
  test('a mouse drag paints along its path; the far corners stay black', async () => {
    const page = await ready();
    await drag(page, diagonal);
    const img = await lib.canvasPixels(page);
    for (const [x, y] of diagonal.slice(1, -1))
      assert.ok(!lib.isBlack(lib.pixel(img, x, y)), `painted at (${x}, ${y})`);
    for (const [x, y] of [[0, 0], [W - 1, 0], [0, H - 1], [W - 1, H - 1]])
      assert.ok(lib.isBlack(lib.pixel(img, x, y)), `black at (${x}, ${y})`);
    await page.close();
  });

  test('a touch drag paints too', async () => {
    const page = await ready();
    await lib.pointerStep(page, () => page.touchscreen.touchStart(100, 200), 2);
    for (let i = 1; i <= 10; i++)
      await lib.pointerStep(page, () => page.touchscreen.touchMove(100 + i * 25, 200 - i * 8));
    await lib.pointerStep(page, () => page.touchscreen.touchEnd(), 3);
    const img = await lib.canvasPixels(page);
    assert.ok(!lib.isBlack(lib.pixel(img, 225, 160)), 'painted mid-stroke');
    assert.ok(lib.isBlack(lib.pixel(img, W - 1, H - 1)), 'the corner stays black');
    await page.close();
  });

  test('space clears, Backspace brings the painting back', async () => {
    const page = await ready();
    await drag(page, diagonal);
    const painted = lit(await lib.canvasPixels(page));
    await page.keyboard.press('Space');
    await lib.moreFrames(page, 3);
    assert.strictEqual(lit(await lib.canvasPixels(page)), 0, 'space leaves it black');
    await page.keyboard.press('Backspace');
    await lib.moreFrames(page, 3);
    const back = lit(await lib.canvasPixels(page));
    assert.ok(back > painted * 0.8, `back after Backspace: ${back} of ${painted} pixels lit`);
    await page.close();
  });
});

describe('saving and the journal', () => {
  test('s downloads a PNG, named as on the desktop, equal to the canvas', async () => {
    const context = await browser.createBrowserContext();
    const dir = fs.mkdtempSync(path.join(tmp, 'saves-'));
    const page = await ready('', context);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir,
      browserContextId: context.id });
    await drag(page, diagonal);
    // The canvas as the save reads it: in the frame that saves.
    await page.evaluate(() => {
      const download = vuxPage.download;
      vuxPage.download = (name, type, bytes) => {
        const c = document.getElementById('canvas');
        window.savedCanvas = c.toDataURL('image/png');
        download(name, type, bytes);
      };
    });
    await page.keyboard.press('s');
    await lib.moreFrames(page, 2);
    let files = [];
    for (let i = 0; i < 100 && !files.length; i++) {
      files = fs.readdirSync(dir).filter((f) => f.endsWith('.png'));
      await new Promise((r) => setTimeout(r, 100));
    }
    assert.strictEqual(files.length, 1, 'one picture downloaded');
    assert.match(files[0], /^vux-\d{8}-\d{6}\.png$/);
    const saved = 'data:image/png;base64,' + fs.readFileSync(path.join(dir, files[0])).toString('base64');
    const [differing] = await lib.differing(page, saved, await page.evaluate(() => window.savedCanvas), 0);
    assert.strictEqual(differing, 0, 'the saved picture is the canvas, pixel for pixel');
    await context.close();
  });

  test('a reload offers the journal back, and it paints the painting again', async () => {
    const context = await browser.createBrowserContext();
    const page = await ready('', context);
    assert.ok(await page.$eval('#offer', (e) => e.hidden), 'no offer in a new browser');
    await drag(page, diagonal);
    await new Promise((r) => setTimeout(r, 800)); // the journal is written twice a second
    await page.reload();
    await lib.frames(page, 3);
    await page.waitForSelector('#offer:not([hidden])', { timeout: 5000 });
    await Promise.all([page.waitForNavigation(), page.click('#offer-replay')]);
    await page.waitForFunction(() => vuxStatus.replayDone, { timeout: 60000, polling: 100 });
    assert.match(page.url(), /\?journal=vux-\d{8}-\d{6}$/);
    const img = await lib.canvasPixels(page);
    for (const [x, y] of diagonal.slice(2, -2))
      assert.ok(!lib.isBlack(lib.pixel(img, x, y)), `painted again at (${x}, ${y})`);
    await context.close();
  });
});

describe('a tab that goes', () => {
  // The page's twice-a-second write is stopped: only what the page does as
  // it goes keeps the stroke.
  const noTimedWrites = () => {
    const every = window.setInterval;
    window.setInterval = (fn, ms, ...rest) => (ms === 500 ? 0 : every(fn, ms, ...rest));
  };
  const ways = [['closed', (page) => page.close()], ['reloaded', (page) => page.reload()]];
  for (const [how, leave] of ways) {
    test(`a tab ${how} right after a stroke keeps it whole in the journal`, async () => {
      const context = await browser.createBrowserContext();
      const page = await ready('', context, noTimedWrites);
      const [x, y] = diagonal[diagonal.length - 1];
      await page.mouse.move(diagonal[0][0], diagonal[0][1]);
      await page.mouse.down();
      for (const [px, py] of diagonal.slice(1)) { await page.mouse.move(px, py); await lib.moreFrames(page, 1); }
      await page.mouse.up();
      await leave(page);
      const next = await ready('', context);
      await next.waitForSelector('#offer:not([hidden])', { timeout: 10000 });
      const texts = await next.evaluate(() => store('readonly', (s) => s.getAll())
        .then((all) => all.map((o) => o.text)));
      assert.ok(texts.some((t) => t.includes(` button 0 1 ${x} ${y}\n`)),
                `the release at (${x}, ${y}) is in the journal: ${JSON.stringify(texts).slice(0, 300)}`);
      assert.deepStrictEqual(await next.evaluate(() => Object.keys(localStorage)
        .filter((k) => k.startsWith('vux-journal-'))), [], 'moved out of localStorage');
      await context.close();
    });
  }
});

describe('full screen', () => {
  // Counts the page's requests to enter and leave the browser's full screen.
  const spy = () => {
    window.fullScreenCalls = [];
    const request = Element.prototype.requestFullscreen;
    Element.prototype.requestFullscreen = function (...a) {
      fullScreenCalls.push('request');
      return request.apply(this, a);
    };
    const exit = Document.prototype.exitFullscreen;
    Document.prototype.exitFullscreen = function (...a) {
      fullScreenCalls.push('exit');
      return exit.apply(this, a);
    };
  };
  const state = (page) => page.evaluate(() => ({ calls: fullScreenCalls, full: !!document.fullscreenElement }));
  for (const key of ['Escape', 'F11']) {
    test(`${key} asks the browser for full screen, and again leaves it`, async () => {
      const page = await ready('', undefined, spy);
      await page.keyboard.press(key);
      await lib.moreFrames(page, 3);
      assert.deepStrictEqual(await state(page), { calls: ['request'], full: true });
      await page.keyboard.press(key);
      await lib.moreFrames(page, 3);
      assert.deepStrictEqual(await state(page), { calls: ['request', 'exit'], full: false });
      await page.close();
    });
  }
});

describe('replays and messages', () => {
  test('?replay= of a desktop recording paints what vux --replay --frames paints', async () => {
    const vux = path.join(lib.root, 'build/vux');
    const frames = path.join(tmp, 'frames');
    execFileSync(vux, ['--replay', path.join(lib.root, 'docs/recordings/icon.txt'), '--frames', frames],
                 { stdio: 'ignore', env: { ...process.env, ZK_RENDERER: 'gl1' } });
    const r = await lib.replayAgainst(browser, base, 'icon.txt', 256, 256,
      (frame) => path.join(frames, String(frame).padStart(6, '0') + '.png'));
    assert.ok(r.differing >= 0, 'the same size');
    assert.ok(r.differing <= r.total * 0.02, `${r.differing} of ${r.total} pixels differ by more than 24 levels`);
  });

  test('a replay shows no help', async () => {
    const page = await lib.open(browser, base + '?replay=icon.txt', 256, 256);
    await page.waitForFunction(() => vuxStatus.replayDone, { timeout: 60000, polling: 100 });
    assert.strictEqual(await page.$eval('#help', (e) => e.hidden), true);
    await page.close();
  });

  test('a recording that does not parse gives one message naming its line; the page paints on', async () => {
    const page = await lib.open(browser, base + '?replay=bad.txt', W, H);
    const status = await lib.frames(page, 3);
    assert.match(status.error, /bad\.txt:3:/);
    assert.strictEqual(await page.$eval('#message', (e) => e.textContent), status.error);
    // With a message shown lib.frames returns at once: the frames are waited for here.
    await page.waitForFunction((n) => vuxStatus.frames > n, { timeout: 60000, polling: 50 }, status.frames);
    const st = await page.evaluate(() => vuxStatus);
    assert.ok(st.frames > status.frames, 'frames go on');
    await page.close();
  });

  test('a missing data file gives one clear message, not a blank canvas', async () => {
    const page = await lib.open(browser, base + 'nodata/', W, H);
    await page.waitForFunction(() => vuxStatus.error, { timeout: 20000 });
    const text = await page.$eval('#message:not([hidden])', (e) => e.textContent);
    assert.match(text, /painter\.data/);
    await page.close();
  });
});
