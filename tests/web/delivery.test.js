// How the page is delivered and what it does with what it is given: the
// service worker (a start with the server gone, a new build taking over),
// the manifest and icons, storage that is blocked or full, dropped files,
// the address's options (?replay=, ?journal=, ?bench=) and their messages,
// a long replay's progress and stop button.
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { test, describe, before, after } = require('node:test');
const lib = require('./lib');
const webserve = require('../../tools/webserve');

const W = 480, H = 320;
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vux-web-delivery-'));
let browser, server, base;

// A recording of one stroke along points, from frame `from` on.
function strokeLines(points, from) {
  let f = from;
  const lines = [`${f} button 0 0 ${points[0][0]} ${points[0][1]}`];
  for (const [x, y] of points.slice(1)) lines.push(`${++f} motion ${x} ${y}`);
  lines.push(`${++f} button 0 1 ${points[points.length - 1].join(' ')}`);
  return lines;
}
const diagonal = Array.from({ length: 12 }, (_, i) => [120 + i * 20, 100 + i * 10]);
const header = `vux-recording 1\n0 reshape ${W} ${H}\n`;

// The files the tests replay, served from tmp/.
const recordings = {
  'bad-line.txt': header + '3 button 0 0 ten 20\n',
  'binary.bin': Buffer.from(Array.from({ length: 3000 }, (_, i) => (i * 151 + 7) % 256)),
  'cut-off.txt': header + strokeLines(diagonal, 2).join('\n') + '\n40 butt',
  'many-frames.txt': header + '2 passive 5 5\n300000 passive 6 6\n',
  // A stroke held down for 6,000 frames: long enough to be stopped.
  'long.txt': header + strokeLines(diagonal, 2).slice(0, 4).join('\n') + '\n' +
    Array.from({ length: 300 }, (_, i) => `${20 + i * 20} motion ${200 + (i % 10)} 150`).join('\n') + '\n',
  // 17 MiB: past the page's limit.
  'huge.txt': header + ('# ' + 'x'.repeat(1000) + '\n').repeat(17 * 1024) + strokeLines(diagonal, 2).join('\n') + '\n',
};

before(async () => {
  const extra = {};
  for (const [name, body] of Object.entries(recordings)) {
    fs.writeFileSync(path.join(tmp, name), body);
    extra['/tests/' + name] = path.join(tmp, name);
  }
  ({ server, url: base } = await lib.serve(extra));
  browser = await lib.launch();
});
after(async () => { await browser.close(); server.close(); fs.rmSync(tmp, { recursive: true }); });

// A page ready to paint, its help closed.
async function ready(url, context, before) {
  const page = await lib.open(browser, url, W, H, context, before);
  await page.waitForFunction(() => vuxStatus.frames >= 3, { timeout: 60000, polling: 50 });
  await page.evaluate(() => { document.getElementById('help').hidden = true; });
  return page;
}

// Each step of the drag gets frames of its own (see page.test.js).
async function drag(page, points) {
  await page.mouse.move(points[0][0], points[0][1]);
  await lib.pointerStep(page, () => page.mouse.down(), 2);
  for (const [x, y] of points.slice(1)) await lib.pointerStep(page, () => page.mouse.move(x, y));
  await lib.pointerStep(page, () => page.mouse.up(), 3);
}

// Whether the canvas is painted at or near (4 px) most points of a stroke:
// a band's twist can leave its middle black at a point.
const paintedAlong = async (page, points) => {
  const img = await lib.canvasPixels(page);
  const near = ([x, y]) => {
    for (let dy = -4; dy <= 4; dy++)
      for (let dx = -4; dx <= 4; dx++) {
        const px = x + dx, py = y + dy;
        if (px >= 0 && py >= 0 && px < img.width && py < img.height && !lib.isBlack(lib.pixel(img, px, py))) return true;
      }
    return false;
  };
  return points.filter(near).length >= points.length * 0.7;
};

describe('offline and updates', () => {
  // A copy of the page's folder on a server of its own, which the test
  // stops and starts again on the same port.
  const copy = path.join(tmp, 'site');
  let own, ownUrl, port;
  before(async () => {
    fs.cpSync(lib.site, copy, { recursive: true });
    ({ server: own, url: ownUrl } = await webserve.serve(copy));
    port = own.address().port;
  });
  const stop = () => new Promise((r) => { own.close(r); own.closeAllConnections(); });
  after(() => stop());

  const cacheNames = (page) => page.evaluate(() => caches.keys());
  const waitControlled = (page, version) => page.waitForFunction(async (v) =>
    navigator.serviceWorker.controller && (await caches.keys()).join() === 'vux-' + v,
  { timeout: 60000, polling: 200 }, version);
  const versionOf = () => fs.readFileSync(path.join(copy, 'sw.js'), 'utf8').match(/"version":"(\w+)"/)[1];

  test('after one visit the page starts with the server gone; a new build shows on the next start', async () => {
    const context = await browser.createBrowserContext();
    const page = await ready(ownUrl, context);
    const v1 = versionOf();
    await waitControlled(page, v1);

    await stop();
    await page.reload();
    const status = await lib.frames(page, 3);
    assert.strictEqual(status.error, '', 'no message with the server gone');
    assert.ok(await page.$eval('#loading', (e) => e.hidden), 'the loading sign is gone');
    await page.evaluate(() => { document.getElementById('help').hidden = true; });
    await drag(page, diagonal);
    assert.ok(await paintedAlong(page, diagonal.slice(2, -2)), 'it paints offline');

    // A new build: another index.html, and so another version.
    const index = path.join(copy, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>vux</title>', '<title>vux 2</title>'));
    fs.writeFileSync(path.join(copy, 'sw.js'), fs.readFileSync(path.join(copy, 'sw.js'), 'utf8').replace(v1, 'second'));
    ({ server: own } = await webserve.serve(copy, port));
    await page.reload();
    await lib.frames(page, 3);
    assert.strictEqual(await page.title(), 'vux', 'this start still shows the build it started with');
    await waitControlled(page, 'second');
    await page.reload();
    await lib.frames(page, 3);
    assert.strictEqual(await page.title(), 'vux 2', 'the next start shows the new build');
    assert.deepStrictEqual(await cacheNames(page), ['vux-second'], 'the old build\'s cache is gone');
    await context.close();
  });

  test('the worker leaves other files to the network', async () => {
    // A page controlled by the worker still sees a recording that changes.
    const context = await browser.createBrowserContext();
    const page = await ready(ownUrl, context);
    await waitControlled(page, versionOf());
    const file = path.join(copy, 'changing.txt');
    const read = () => page.evaluate(() => fetch('changing.txt').then((r) => r.text()));
    fs.writeFileSync(file, 'one');
    assert.strictEqual(await read(), 'one');
    fs.writeFileSync(file, 'two, longer');
    assert.strictEqual(await read(), 'two, longer');
    await context.close();
  });
});

describe('installing', () => {
  test('the manifest parses with its icons at 192 and 512 px, the favicon is a PNG, and the page can be installed', async () => {
    const page = await ready(base);
    const cdp = await page.createCDPSession();
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepStrictEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.strictEqual(manifest.name, 'vux');
    assert.match(manifest.display, /^(fullscreen|standalone)$/);
    assert.strictEqual(manifest.theme_color, '#000000');
    // A PNG's width and height are in its header, at bytes 16 to 23.
    const sizeOf = (file) => { const b = fs.readFileSync(path.join(lib.site, file)); return [b.readUInt32BE(16), b.readUInt32BE(20)]; };
    for (const icon of manifest.icons) {
      const [w, h] = sizeOf(icon.src);
      assert.strictEqual(`${w}x${h}`, icon.sizes, icon.src);
    }
    assert.deepStrictEqual(manifest.icons.map((i) => i.sizes).sort(), ['192x192', '512x512']);
    const favicon = await page.$eval('link[rel=icon]', (l) => l.getAttribute('href'));
    assert.deepStrictEqual(sizeOf(favicon), [32, 32]);
    // Once its worker runs, nothing keeps it from being installed but the
    // test's browser context, which is a private one.
    await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 60000, polling: 100 });
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
    await page.close();
  });
});

describe('storage that is blocked or full', () => {
  // Each runs before the page's scripts, as the browser would behave.
  const refused = (name, message) => () => { throw new DOMException(message, name); };
  const ways = [
    ['site data blocked', () => {
      const denied = () => { throw new DOMException("Failed to read the 'localStorage' property from 'Window': Access is denied for this document.", 'SecurityError'); };
      Object.defineProperty(window, 'localStorage', { get: denied });
      Object.defineProperty(window, 'sessionStorage', { get: denied });
      IDBFactory.prototype.open = function () {
        const request = { result: null };
        setTimeout(() => { request.error = new DOMException('The user denied permission to access the database.', 'UnknownError');
          if (request.onerror) request.onerror(); }, 0);
        return request;
      };
    }],
    ['a throwing localStorage', () => {
      Storage.prototype.setItem = function () { throw new DOMException('quota', 'QuotaExceededError'); };
    }],
    ['IndexedDB over quota', () => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('quota', 'QuotaExceededError'); };
    }],
  ];
  for (const [what, before] of ways) {
    test(`${what}: the page paints on and says once that the painting will not be kept`, async () => {
      const context = await browser.createBrowserContext();
      const page = await ready(base, context, before);
      await drag(page, diagonal);
      await new Promise((r) => setTimeout(r, 1200)); // two timed journal writes
      await drag(page, diagonal.map(([x, y]) => [x, y + 60]));
      const status = await page.evaluate(() => vuxStatus);
      assert.strictEqual(status.error, '');
      assert.match(status.notice, /will not be kept/);
      assert.ok(await page.$eval('#notice', (e) => !e.hidden && e.textContent === vuxStatus.notice),
                'one notice on the page');
      assert.ok(await paintedAlong(page, diagonal.slice(2, -2)), 'painted');
      await page.click('#notice .close');
      assert.ok(await page.$eval('#notice', (e) => e.hidden), 'the notice can be closed');
      await context.close();
    });
  }
});

describe('replays', () => {
  // Waits for the page's message (or its first frames, without one).
  const messageOf = async (page) => {
    await page.waitForFunction(() => vuxStatus.error || vuxStatus.frames >= 3, { timeout: 60000, polling: 50 });
    return page.evaluate(() => vuxStatus.error);
  };

  test('address options that cannot be taken: one message each, and the page paints on', async () => {
    const cross = base.replace('127.0.0.1', 'localhost') + 'tests/cut-off.txt';
    const cases = [
      ['?replay=javascript:alert(1)', /^The recording javascript:alert\(1\) cannot be read from this page: .*http and https/],
      ['?replay=' + encodeURIComponent('data:text/plain,vux-recording 1'), /cannot be read from this page: .*http and https/],
      ['?replay=' + encodeURIComponent(cross), /cannot be read from this page: it is on another site that does not allow/],
      ['?replay=tests/missing.txt', /^The recording tests\/missing\.txt cannot be read: its server answered HTTP 404/],
      ['?replay=tests/binary.bin', /^tests\/binary\.bin is not a vux recording/],
      ['?replay=tests/bad-line.txt', /^tests\/bad-line\.txt:3: /],
      ['?replay=tests/cut-off.txt', /tests\/cut-off\.txt:\d+: the recording is cut off/],
      ['?replay=tests/huge.txt', /^tests\/huge\.txt is (17\.\d|more than 16) MB, too long to replay: vux replays recordings of up to 16 MB and 200,000 frames/],
      ['?replay=tests/many-frames.txt', /runs for 300,000 frames, too long to replay: .*200,000 frames/],
      ['?replay=', /^There is nothing to replay: /],
      ['?journal=', /^There is nothing to replay: /],
      ['?journal=doesnotexist', /^There is nothing to replay: no painting named doesnotexist is kept/],
      ['?journal=dropped', /^There is nothing to replay: no file has been dropped/],
    ];
    const page = await lib.open(browser, 'about:blank', W, H);
    for (const [query, expected] of cases) {
      await page.goto(base + query);
      const text = await messageOf(page);
      assert.match(text, expected, query);
      assert.ok(!/\/recordings\//.test(text), `${query}: the address given, not the page's own path`);
      assert.ok(!text.includes('\ufffd') && text.length < 400, `${query}: no file contents`);
      await page.waitForFunction(() => vuxStatus.frames >= 3, { timeout: 60000, polling: 50 });
    }
    await page.close();
  });

  test('a message can be closed, and the canvas under it paints while it shows', async () => {
    const page = await ready(base + '?replay=tests/bad-line.txt');
    await new Promise((r) => setTimeout(r, 1500));
    assert.ok(await page.$eval('#replay', (e) => e.hidden), 'a replay refused shows no progress');
    const box = await page.$eval('#message', (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; });
    // Across the message at its middle, clear of its close button; the
    // stroke's ends are trimmed, its middle is checked.
    const n = Math.floor((box[2] - box[0] - 60) / 12);
    const under = Array.from({ length: n }, (_, i) => [Math.round(box[0] + 10 + i * 12), Math.round((box[1] + box[3]) / 2)]);
    await drag(page, under);
    assert.ok(n >= 12, `a message ${box[2] - box[0]} px wide`);
    assert.ok(await paintedAlong(page, under.slice(4, -4)), 'painted under the message');
    await page.click('#message .close');
    assert.ok(await page.$eval('#message', (e) => e.hidden));
    await page.close();
  });

  test('a long replay shows its progress; stopping it lets the painting go on', async () => {
    const page = await lib.open(browser, base + '?replay=tests/long.txt', W, H);
    await page.waitForSelector('#replay:not([hidden])', { timeout: 60000 });
    assert.match(await page.$eval('#replay-text', (e) => e.textContent), /^Replaying: [\d,]+ of 6,000 frames$/);
    await page.click('#replay-stop');
    await page.waitForFunction(() => vuxStatus.replayDone, { timeout: 20000, polling: 50 });
    assert.ok(await page.$eval('#replay', (e) => e.hidden), 'the progress goes');
    const journal = await page.evaluate(() => session.text);
    assert.match(journal, / button 0 1 \d+ \d+\n/, 'the held button was released');
    await page.evaluate(() => { document.getElementById('help').hidden = true; });
    const stroke = diagonal.map(([x, y]) => [x, y + 80]);
    await drag(page, stroke);
    assert.ok(await paintedAlong(page, stroke.slice(2, -2)), 'a new stroke paints');
    await page.close();
  });
});

describe('dropped files', () => {
  // Drops a file of `bytes` (made in the page, a recording of the diagonal
  // padded with comments to that size) on the page.
  const drop = (page, bytes) => page.evaluate((bytes, lines, header) => {
    const comment = '# ' + 'x'.repeat(1000) + '\n';
    const body = header + comment.repeat(Math.floor(bytes / comment.length)) + lines;
    const data = new DataTransfer();
    data.items.add(new File([body], 'dropped big.txt', { type: 'text/plain' }));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, bytes, strokeLines(diagonal, 2).join('\n') + '\n', header);

  test('an 8 MB recording dropped on the page is replayed', async () => {
    const context = await browser.createBrowserContext();
    const page = await ready(base, context);
    await Promise.all([page.waitForNavigation(), drop(page, 8 << 20)]);
    await page.waitForFunction(() => vuxStatus.replayDone || vuxStatus.error, { timeout: 120000, polling: 100 });
    assert.strictEqual(await page.evaluate(() => vuxStatus.error), '');
    await lib.moreFrames(page, 3);
    const img = await lib.canvasPixels(page);
    let lit = 0;
    for (let i = 0; i < img.data.length; i += 4) if (img.data[i] + img.data[i + 1] + img.data[i + 2]) lit++;
    assert.ok(lit > W * H * 0.05, `the dropped painting: ${lit} pixels lit`);
    assert.match(await page.evaluate(() => session.text), /\n14 button 0 1 340 210\n$/, 'replayed to its end');
    await context.close();
  });

  test('a recording past the limit dropped on the page: one message naming it, the page stays', async () => {
    const page = await ready(base);
    await drop(page, 17 << 20);
    await page.waitForFunction(() => vuxStatus.error, { timeout: 30000, polling: 100 });
    assert.match(await page.evaluate(() => vuxStatus.error), /^dropped big\.txt is 17\.\d MB, too long to replay: .*16 MB/);
    assert.strictEqual(new URL(page.url()).search, '');
    await page.close();
  });
});

describe('the journal replayed', () => {
  test('after "Paint it again" and a new stroke, a reload shows the newest painting', async () => {
    const context = await browser.createBrowserContext();
    const page = await ready(base, context);
    await drag(page, diagonal);
    await new Promise((r) => setTimeout(r, 800));
    await page.reload();
    await lib.frames(page, 3);
    await page.waitForSelector('#offer:not([hidden])', { timeout: 5000 });
    await Promise.all([page.waitForNavigation(), page.click('#offer-replay')]);
    await page.waitForFunction(() => vuxStatus.replayDone, { timeout: 60000, polling: 100 });
    const replayedId = new URL(page.url()).searchParams.get('journal');
    assert.strictEqual(replayedId, await page.evaluate(() => session.id), 'the address names this session');
    const second = diagonal.map(([x, y]) => [x, y + 100]).filter(([, y]) => y < H - 10);
    await drag(page, second);
    await page.reload();
    await page.waitForFunction(() => vuxStatus.replayDone, { timeout: 60000, polling: 100 });
    assert.strictEqual(await page.evaluate(() => vuxStatus.error), '');
    assert.ok(await paintedAlong(page, diagonal.slice(2, -2)), 'the first stroke');
    assert.ok(await paintedAlong(page, second.slice(2, -2)), 'and the one painted after the replay');
    await context.close();
  });
});

describe('?bench', () => {
  test('a number of frames out of 1 to 1000: one message, no benchmark', async () => {
    const page = await lib.open(browser, 'about:blank', W, H);
    for (const value of ['abc', '-1', '0', '1.5', '100000000', '1001']) {
      await page.goto(base + '?bench=' + value);
      await page.waitForFunction(() => vuxStatus.error, { timeout: 20000, polling: 50 });
      const status = await page.evaluate(() => vuxStatus);
      assert.match(status.error, /^The benchmark takes a number of frames from 1 to 1000/, value);
      assert.strictEqual(status.bench, '', value);
    }
    await page.close();
  });

  test('the benchmark paints its frames across animation frames: the tab stays responsive', async () => {
    const page = await lib.open(browser, base + '?bench=3', 1440, 900, undefined, () => {
      // Timer ticks while the benchmark runs, which a benchmark in one task
      // would hold until its end.
      window.ticksDuringBench = 0;
      setInterval(() => { if (window.vuxStatus && vuxStatus.frames >= 3 && !vuxStatus.bench) ticksDuringBench++; }, 20);
    });
    await page.waitForFunction(() => vuxStatus.bench || vuxStatus.error, { timeout: 300000, polling: 200 });
    const { bench, error } = await page.evaluate(() => vuxStatus);
    assert.strictEqual(error, '');
    assert.match(bench, /run=uncached frames=3 median_ms=[\d.]+/);
    assert.match(bench, /run=cached frames=3 median_ms=[\d.]+/);
    assert.ok(await page.evaluate(() => ticksDuringBench) >= 3, 'timers ran while it painted');
    await page.close();
  });
});
