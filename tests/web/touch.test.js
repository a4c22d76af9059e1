// The page on a phone and a tablet (Chromium's device emulation, touch): the
// toolbar by touch, the keyboard and the focus, the drawing buffer at the
// pixel ratio, paintings fitted in after a resize, the pen.
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { test, describe, before, after } = require('node:test');
const lib = require('./lib');

const { phone, tablet } = lib.devices;
const desktop = { width: 480, height: 320 };
const labels = ['New style', 'Undo', 'Redo', 'Save picture', 'Share', 'Symmetry', 'Logo', 'Full screen', 'Help'];
const button = (label) => `#toolbar [aria-label="${label}"]`;
let browser, server, base;
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vux-web-touch-'));

before(async () => {
  ({ server, url: base } = await lib.serve({
    '/zigzag.txt': path.join(lib.root, 'docs/recordings/zigzag.txt') }));
  browser = await lib.launch();
});
after(async () => { await browser.close(); server.close(); fs.rmSync(tmp, { recursive: true }); });

// A page ready to paint on `view`, its help closed.
async function ready(view, query = '', context, before) {
  const page = await lib.open(browser, base + query, view, 0, context, before);
  await lib.frames(page, 3);
  await page.evaluate(() => { document.getElementById('help').hidden = true; });
  return page;
}

const litNow = async (page) => (await lib.canvasLook(page)).lit;
// Whether the canvas is painted under each CSS point, or within `near` CSS
// pixels of it.
async function paintedAt(page, points, near = 0) {
  const around = [];
  for (let dy = -near; dy <= near; dy++) for (let dx = -near; dx <= near; dx++) around.push([dx, dy]);
  const look = await lib.canvasLook(page, points.flatMap(([x, y]) => around.map(([dx, dy]) => [x + dx, y + dy])));
  return points.map((_, i) => look.at.slice(i * around.length, (i + 1) * around.length).some((p) => !lib.isBlack(p)));
}
// The journal's lines from line `from` on, frame numbers left out.
const journal = (page, from = 0) => page.evaluate((from) =>
  session.text.split('\n').slice(from).filter(Boolean).map((l) => l.replace(/^\d+ /, '')), from);
const journalLength = (page) => page.evaluate(() => session.text.split('\n').filter(Boolean).length);

async function touchDrag(page, points) {
  await lib.pointerStep(page, () => page.touchscreen.touchStart(...points[0]), 2);
  for (const p of points.slice(1)) await lib.pointerStep(page, () => page.touchscreen.touchMove(...p));
  await lib.pointerStep(page, () => page.touchscreen.touchEnd(), 3);
}

async function tapButton(page, label, frames = 3) {
  await lib.tap(page, button(label));
  return lib.moreFrames(page, frames);
}

const stroke = Array.from({ length: 12 }, (_, i) => [80 + i * 20, 250 + i * 25]);

// Counts the page's requests to enter the browser's full screen.
function spyFullScreen() {
  window.fullScreenCalls = 0;
  const request = Element.prototype.requestFullscreen;
  Element.prototype.requestFullscreen = function (...a) { fullScreenCalls++; return request.apply(this, a); };
}

describe('the toolbar by touch, on a phone at ratio 3', () => {
  let context, page;
  const downloads = fs.mkdtempSync(path.join(tmp, 'saves-'));
  before(async () => {
    context = await browser.createBrowserContext();
    page = await ready(phone, '?ratio=3', context, spyFullScreen);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads,
      browserContextId: context.id });
  });
  after(() => context.close());

  test('new style clears, undo brings the painting back, redo clears it again', async () => {
    await touchDrag(page, stroke);
    const painted = await litNow(page);
    assert.ok(painted > 1000, `the stroke paints: ${painted} pixels`);
    await tapButton(page, 'New style');
    assert.strictEqual(await litNow(page), 0, 'new style leaves it black');
    await tapButton(page, 'Undo');
    const back = await litNow(page);
    assert.ok(back > painted * 0.8, `back after Undo: ${back} of ${painted}`);
    await tapButton(page, 'Redo');
    // The drips that the painting spawned meanwhile stay, as with the key.
    const left = await litNow(page);
    assert.ok(left < painted / 10, `redo clears again: ${left} pixels lit`);
  });

  test('symmetry cycles through its modes, and its button shows which', async () => {
    const modes = [];
    for (let i = 0; i < 5; i++) {
      await tapButton(page, 'Symmetry', 1);
      modes.push(await page.$eval('#toolbar', (e) => e.dataset.symmetry));
    }
    assert.deepStrictEqual(modes, ['mirror', '4', '6', '8', 'off']);
    assert.strictEqual(await page.$eval(button('Symmetry'), (e) => e.textContent), 'off');
  });

  test('the logo turns on and off', async () => {
    const from = await journalLength(page);
    await tapButton(page, 'Logo', 5);
    assert.ok(await litNow(page) > 1000, 'the logo is drawn');
    await tapButton(page, 'Logo');
    assert.deepStrictEqual((await journal(page, from)).filter((l) => l.startsWith('key')).map((l) => l.split(' ')[1]),
                           ['108', '108', '108', '108']);
    await tapButton(page, 'New style'); // the logo's drips go
  });

  test('save picture downloads a PNG of the device pixels', async () => {
    await touchDrag(page, stroke);
    await tapButton(page, 'Save picture');
    let files = [];
    for (let i = 0; i < 100 && !files.length; i++) {
      files = fs.readdirSync(downloads).filter((f) => f.endsWith('.png'));
      await new Promise((r) => setTimeout(r, 100));
    }
    assert.strictEqual(files.length, 1, 'one picture downloaded');
    const png = fs.readFileSync(path.join(downloads, files[0]));
    assert.deepStrictEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [390 * 3, 844 * 3]);
    await tapButton(page, 'New style');
  });

  test('full screen asks the browser for it', async () => {
    await tapButton(page, 'Full screen');
    assert.strictEqual(await page.evaluate(() => fullScreenCalls), 1);
    await tapButton(page, 'Full screen');
  });

  test('the help opens, closes and opens again', async () => {
    const shown = () => page.$eval('#help', (e) => !e.hidden);
    await tapButton(page, 'Help', 1);
    assert.strictEqual(await shown(), true, 'opened');
    await lib.tap(page, '#help-close');
    assert.strictEqual(await shown(), false, 'closed');
    await tapButton(page, 'Help', 1);
    assert.strictEqual(await shown(), true, 'opened again');
    const help = await page.$eval('#help', (e) => e.textContent);
    for (const label of labels) assert.ok(help.includes(label), `the help names ${label}`);
    assert.match(help, /3\u00d7/, 'the help says which ratio is used');
    await lib.tap(page, '#help-close');
  });

  test('each button journals what its key journals', async () => {
    const cases = [['New style', 'Space'], ['Undo', 'Backspace'], ['Symmetry', 'm'], ['Logo', 'l']];
    for (const [label, key] of cases) {
      let from = await journalLength(page);
      await tapButton(page, label, 1);
      const tapped = (await journal(page, from)).filter((l) => /^key/.test(l));
      from = await journalLength(page);
      await page.keyboard.press(key);
      await lib.moreFrames(page, 1);
      const pressed = (await journal(page, from)).filter((l) => /^key/.test(l));
      assert.deepStrictEqual(tapped, pressed, label);
      assert.strictEqual(tapped.length, 2, `${label}: a key down and up`);
    }
    await tapButton(page, 'New style');
  });

  test('a stroke begun on a button paints nothing; the toolbar steps aside while one is painted', async () => {
    await page.waitForFunction(() => { // the symmetry's hint and the drips gone
      const c = document.getElementById('canvas');
      const g = new OffscreenCanvas(c.width, c.height).getContext('2d');
      g.drawImage(c, 0, 0);
      return g.getImageData(0, 0, c.width, c.height).data.every((v, i) => i % 4 === 3 || v === 0);
    }, { timeout: 60000, polling: 200 });
    const from = await journalLength(page);
    const box = await (await page.$(button('Redo'))).boundingBox();
    const onButton = [box.x + 20, box.y + 20];
    await touchDrag(page, [onButton, ...stroke.slice().reverse()]);
    assert.strictEqual(await litNow(page), 0, 'nothing painted');
    assert.ok(!(await journal(page, from)).some((l) => l.startsWith('button')), 'no button journaled');

    await lib.pointerStep(page, () => page.touchscreen.touchStart(...stroke[0]), 2);
    await lib.pointerStep(page, () => page.touchscreen.touchMove(...stroke[1]));
    const during = await page.$eval('#toolbar', (e) => [e.classList.contains('faded'),
      e.getBoundingClientRect().width, getComputedStyle(e.querySelector('button')).display]);
    await lib.pointerStep(page, () => page.touchscreen.touchEnd(), 3);
    assert.ok(during[0] && during[1] < 60 && during[2] === 'none', `a handle while painting: ${during}`);
    assert.strictEqual(await page.$eval('#toolbar', (e) => e.classList.contains('faded')), false, 'back after');
    await tapButton(page, 'New style');
  });
});

describe('the toolbar on each screen', () => {
  for (const [name, view] of [['phone', phone], ['tablet', tablet], ['desktop', desktop]]) {
    test(`${name}: nine named buttons of at least 44 CSS px, inside the screen either way up`, async () => {
      const page = await ready(view);
      for (const v of [view, lib.turned(view)]) {
        await page.setViewport(v);
        await lib.moreFrames(page, 2);
        const boxes = await page.$$eval('#toolbar button', (bs) => bs.map((b) => {
          const r = b.getBoundingClientRect();
          return { label: b.getAttribute('aria-label'), x: r.x, y: r.y, w: r.width, h: r.height };
        }));
        assert.deepStrictEqual(boxes.map((b) => b.label), labels);
        for (const b of boxes) {
          assert.ok(b.w >= 44 && b.h >= 44, `${b.label}: ${b.w}x${b.h}`);
          assert.ok(b.x >= 0 && b.y >= 0 && b.x + b.w <= v.width && b.y + b.h <= v.height,
                    `${b.label} inside ${v.width}x${v.height}: ${JSON.stringify(b)}`);
        }
      }
      await page.close();
    });
  }
});

describe('keys and the focus', () => {
  let page;
  before(async () => { page = await ready(desktop, '', undefined, spyFullScreen); });
  after(() => page.close());
  const diagonal = Array.from({ length: 10 }, (_, i) => [100 + i * 25, 80 + i * 15]);
  const helpShown = () => page.$eval('#help', (e) => !e.hidden);
  const keysSince = async (from) => (await journal(page, from)).filter((l) => /^key/.test(l));

  test('Tab, Enter and space on the help\'s buttons stay with them; the painting stays', async () => {
    await page.mouse.move(...diagonal[0]);
    await lib.pointerStep(page, () => page.mouse.down(), 2);
    for (const p of diagonal.slice(1)) await lib.pointerStep(page, () => page.mouse.move(...p));
    await lib.pointerStep(page, () => page.mouse.up(), 3);
    const painted = await litNow(page);
    await page.evaluate(() => { document.getElementById('help').hidden = false;
                                document.getElementById('download-recording').focus(); });
    const from = await journalLength(page);
    await page.keyboard.press('Tab');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'help-close', 'Tab moves the focus');
    await page.keyboard.press('Space');
    await lib.moreFrames(page, 3);
    assert.strictEqual(await helpShown(), false, 'space pressed Close');
    assert.deepStrictEqual(await keysSince(from), [], 'the painter got no key');
    assert.ok(await litNow(page) >= painted * 0.8, 'the painting stays');
  });

  test('Enter on a focused toolbar button presses it, once', async () => {
    const from = await journalLength(page);
    await page.focus(button('Symmetry'));
    await page.keyboard.press('Enter');
    await lib.moreFrames(page, 1);
    assert.deepStrictEqual((await keysSince(from)).map((l) => l.split(' ')[1]), ['109', '109']);
    assert.strictEqual(await page.$eval('#toolbar', (e) => e.dataset.symmetry), 'mirror');
    await page.focus('#canvas');
  });

  test('Esc closes the help wherever the focus is; with the help closed it is full screen again', async () => {
    for (const focus of ['#canvas', '#help-close']) {
      await page.evaluate(() => { document.getElementById('help').hidden = false; });
      await page.focus(focus);
      await page.keyboard.press('Escape');
      assert.strictEqual(await helpShown(), false, `closed from ${focus}`);
    }
    assert.strictEqual(await page.evaluate(() => fullScreenCalls), 0, 'no full screen meanwhile');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'canvas');
    await page.keyboard.press('Escape');
    assert.strictEqual(await page.evaluate(() => fullScreenCalls), 1);
  });
});

describe('sharp at the pixel ratio', () => {
  const cases = [['phone', phone, '?ratio=3', 3], ['tablet', tablet, '?ratio=2', 2],
                 ['desktop', { ...desktop, deviceScaleFactor: 1 }, '', 1]];
  for (const [name, view, query, ratio] of cases) {
    test(`${name}: the drawing buffer is the CSS size times ${ratio}`, async () => {
      const page = await ready(view, query);
      const size = await page.evaluate(() => [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]);
      assert.deepStrictEqual(size, [view.width * ratio, view.height * ratio, view.width, view.height]);
      await page.close();
    });
  }

  test('a recording paints the same picture at ratio 1 and 2, only sharper', async () => {
    const context = await browser.createBrowserContext();
    try {
      const one = await lib.replay(context, base, 'zigzag.txt', { width: 320, height: 200 });
      const two = await lib.replay(context, base, 'zigzag.txt', { width: 320, height: 200, deviceScaleFactor: 2 },
                                   '&ratio=2');
      assert.strictEqual(one.frame, two.frame, 'the same frame');
      const size = await two.page.evaluate(() => [canvas.width, canvas.height]);
      assert.deepStrictEqual(size, [640, 400]);
      const [n, total] = await lib.differing(one.page, one.png, await lib.scaled(one.page, two.png, 320, 200));
      assert.ok(n >= 0 && n <= total * 0.02, `${n} of ${total} pixels differ by more than 24 levels`);
    } finally {
      await context.close();
    }
  });

  test('slow frames lower the ratio a step at a time, never below 1; fast ones raise it again', async () => {
    const page = await ready(phone);
    const after = (costs) => page.evaluate((costs) => {
      for (const [ms, frames] of costs) for (let i = 0; i < frames; i++) vuxRatio.noteCost(ms);
      return { ratio: vuxRatio.ratio, width: canvas.width, help: document.getElementById('help-ratio').textContent };
    }, costs);
    // Each phase in one go, so that no painted frame comes between.
    const slow = await after([[0, 400], [200, 20]]);
    assert.deepStrictEqual([slow.ratio, slow.width], [2.5, 975]);
    assert.match(slow.help, /2\.5\u00d7.*lowered/);
    assert.strictEqual((await after([[200, 400]])).ratio, 1);
    const fast = await after([[0, 400]]);
    assert.deepStrictEqual([fast.ratio, fast.width], [3, 1170]);
    await page.close();
  });
});

describe('a painting fitted into another size', () => {
  test('a recording replayed on a canvas turned upright is fitted in whole, letterboxed', async () => {
    const context = await browser.createBrowserContext();
    try {
      const wide = await lib.replay(context, base, 'zigzag.txt', { width: 320, height: 200 });
      const tall = await lib.replay(context, base, 'zigzag.txt', { width: 200, height: 320 });
      // 320x200 in 200x320: scaled by 0.625 to 200x125, 98 rows above and 97 below.
      const img = await lib.canvasPixels(tall.page);
      const band = (y0, y1) => { let n = 0; for (let y = y0; y < y1; y++) for (let x = 0; x < 200; x++)
        if (!lib.isBlack(lib.pixel(img, x, y))) n++; return n; };
      assert.strictEqual(band(0, 98) + band(223, 320), 0, 'black above and below');
      const fitted = await tall.page.evaluate(async (url) => {
        const img = await createImageBitmap(await (await fetch(url)).blob());
        const c = document.createElement('canvas');
        c.width = 200; c.height = 125;
        c.getContext('2d').drawImage(img, 0, 98, 200, 125, 0, 0, 200, 125);
        return c.toDataURL();
      }, tall.png);
      const [n, total] = await lib.differing(wide.page, fitted, await lib.scaled(wide.page, wide.png, 200, 125));
      assert.ok(n >= 0 && n <= total * 0.05, `${n} of ${total} pixels differ by more than 24 levels`);
    } finally {
      await context.close();
    }
  });

  test('a phone turned while painted keeps the painting whole; a new style takes the new size', async () => {
    const page = await ready(phone, '?ratio=1');
    await touchDrag(page, stroke);
    const upright = await litNow(page);
    const turned = lib.turned(phone);
    await page.setViewport(turned);
    await lib.moreFrames(page, 3);
    let img = await lib.canvasPixels(page);
    // 390x844 in 844x390: scaled by 390/844, centred: 332 columns black on each side.
    let side = 0;
    for (let y = 0; y < 390; y++) for (const x0 of [0, 512]) for (let x = x0; x < x0 + 332; x++)
      if (!lib.isBlack(lib.pixel(img, x, y))) side++;
    assert.strictEqual(side, 0, 'black at the sides');
    const scale = (390 / 844) ** 2;
    const fitted = (await lib.canvasLook(page)).lit;
    assert.ok(Math.abs(fitted - upright * scale) < upright * scale * 0.35,
              `the stroke whole, scaled: ${fitted} pixels lit, ${upright} before`);
    // The finger paints where it touches the fitted painting.
    const across = Array.from({ length: 12 }, (_, i) => [480 - i * 12, 60 + i * 25]);
    await touchDrag(page, across);
    const inner = across.slice(3, -3);
    // The ribbons are thin and wave at this scale: painted within 6 CSS
    // pixels (a frame not fitted back would put them 30 to 70 away).
    assert.deepStrictEqual(await paintedAt(page, inner, 6), inner.map(() => true), 'painted under the finger');
    assert.ok(!(await journal(page)).some((l) => l === 'reshape 844 390'), 'the painting kept its size');

    await tapButton(page, 'New style');
    assert.ok((await journal(page)).includes('reshape 844 390'), 'the new style takes the canvas');
    await touchDrag(page, [[40, 60], [200, 100], [360, 140], [520, 180], [680, 220], [800, 260]]);
    assert.deepStrictEqual(await paintedAt(page, [[200, 100], [680, 220]]), [true, true],
                           'painted over the whole width');
    await page.close();
  });
});

describe('the pen', () => {
  test('a pen paints as a finger does', async () => {
    const page = await ready(tablet, '?ratio=1');
    const cdp = await page.createCDPSession();
    const pen = (type, [x, y], buttons = 1) => cdp.send('Input.dispatchMouseEvent',
      { type, x, y, button: 'left', buttons, clickCount: 1, pointerType: 'pen', force: 0.5 });
    const points = Array.from({ length: 10 }, (_, i) => [300 + i * 30, 400 + i * 20]);
    await lib.pointerStep(page, () => pen('mousePressed', points[0]), 2);
    for (const p of points.slice(1)) await lib.pointerStep(page, () => pen('mouseMoved', p));
    await lib.pointerStep(page, () => pen('mouseReleased', points[points.length - 1], 0), 3);
    const inner = points.slice(2, -2);
    assert.deepStrictEqual(await paintedAt(page, inner), inner.map(() => true), 'painted along the path');
    assert.ok((await journal(page)).some((l) => l.startsWith('button 0 1 ')), 'the stroke journaled');
    await page.close();
  });
});
