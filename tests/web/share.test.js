// Sharing a painting: the share button's link holds the session's recording
// byte for byte (the one the help downloads; vux --link's for it reads the
// same, and vux --replay paints the page's link as the file); the
// link opened in another browser replays the painting and paints on; a
// broken link says so once; the share sheet gets the link and the picture,
// and without one the link goes to the clipboard.
'use strict';

const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { test, before, after } = require('node:test');
const lib = require('./lib');

const W = 480, H = 300;
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vux-web-share-'));
const vux = path.join(lib.root, 'build/vux');
let browser, server, base;

before(async () => {
  ({ server, url: base } = await lib.serve());
  browser = await lib.launch();
});
after(async () => { await browser.close(); server.close(); fs.rmSync(tmp, { recursive: true }); });

// The recording a link holds, as the page reads it.
const held = (page, link) => page.evaluate((data) => recordingOfLinkData(data), link.split('#r=')[1]);
const fragment = (link) => link.slice(link.indexOf('#'));

// A page ready to paint (its help closed); `before` as lib.open takes it.
async function ready(context, address, before) {
  const page = await lib.open(browser, address, W, H, context, before);
  await lib.frames(page, 3);
  await page.evaluate(() => { document.getElementById('help').hidden = true; });
  return page;
}

// Presses the share button and waits for what it says (or for the share
// sheet, where stubbed): vuxStatus.
async function share(page) {
  await page.evaluate(() => { vuxStatus.share = ''; window.sharedData = null; });
  await page.click('#toolbar [aria-label="Share"]');
  await page.waitForFunction(() => vuxStatus.share || window.sharedData || vuxStatus.error,
                             { timeout: 60000, polling: 50 });
  return page.evaluate(() => vuxStatus);
}

const noWebShare = () => { delete Navigator.prototype.share; delete Navigator.prototype.canShare; };
// A share sheet that keeps what it was given in window.sharedData.
const stubShareSheet = () => {
  Navigator.prototype.canShare = () => true;
  Navigator.prototype.share = async (data) => {
    const files = [];
    for (const f of data.files || []) {
      const head = Array.from(new Uint8Array(await f.slice(0, 8).arrayBuffer()));
      files.push({ name: f.name, type: f.type, size: f.size, head });
    }
    window.sharedData = { url: data.url, files };
  };
};

const wave = Array.from({ length: 14 }, (_, i) => [40 + i * 28, Math.round(150 + 70 * Math.sin(i * 0.5))]);
const loop = Array.from({ length: 12 }, (_, i) => [240 + Math.round(90 * Math.cos(i * 0.5)),
                                                    150 + Math.round(60 * Math.sin(i * 0.5))]);

test('a shared link replays the painting in another browser, the same picture, then it paints on', async () => {
  const first = await browser.createBrowserContext();
  const other = await browser.createBrowserContext();
  try {
    const page = await ready(first, base, () => {
      delete Navigator.prototype.share;
      Object.defineProperty(Navigator.prototype, 'clipboard', { configurable: true, get: () => ({
        writeText: (t) => { window.copied = t; return Promise.resolve(); } }) });
    });
    await lib.drag(page, wave);
    await page.keyboard.press('m');
    await lib.drag(page, loop);
    const status = await share(page);
    const link = status.shareLink;
    assert.match(status.share, /copied/);
    assert.strictEqual(await page.evaluate(() => window.copied), link, 'the link on the clipboard');
    assert.strictEqual(await page.$eval('#share-download', (b) => b.hidden ? '' : b.textContent),
                       'Download the picture');
    assert.ok(link.startsWith(base + '#r='), link.slice(0, 60));
    const recording = await page.evaluate(() => session.text);
    assert.strictEqual(await held(page, link), recording, 'the link holds what the help downloads');

    // The desktop: the same recording's link for the page's address, and
    // the page's link replayed paints what the file paints.
    const file = path.join(tmp, 'shared.txt');
    fs.writeFileSync(file, recording);
    const desktop = execFileSync(vux, ['--link', file, '--base', base]).toString().trim();
    assert.strictEqual(await held(page, desktop), recording, 'vux --link holds the same recording');
    if (fragment(desktop) !== fragment(link)) console.log('vux --link deflates otherwise than the browser');
    const env = { ...process.env, ZK_RENDERER: 'gl1' };
    execFileSync(vux, ['--replay', file, '--frames', path.join(tmp, 'file')], { stdio: 'ignore', env });
    execFileSync(vux, ['--replay', link, '--frames', path.join(tmp, 'link')], { stdio: 'ignore', env });
    const frames = fs.readdirSync(path.join(tmp, 'file'));
    assert.deepStrictEqual(fs.readdirSync(path.join(tmp, 'link')), frames);
    const last = frames[frames.length - 1];
    assert.ok(fs.readFileSync(path.join(tmp, 'link', last)).equals(fs.readFileSync(path.join(tmp, 'file', last))),
              'vux --replay LINK paints what the file paints');

    // Opened in a browser of its own: the picture of the painting's last
    // event, as the desktop paints that frame.
    const view = { width: W, height: H };
    const opened = await lib.replayAt(other, link, view);
    const reference = path.join(tmp, 'file', String(opened.frame).padStart(6, '0') + '.png');
    const [n, total] = await lib.differing(opened.page, opened.png, lib.pngUrl(reference));
    assert.ok(n >= 0 && n <= total * 0.02, `${n} of ${total} pixels differ by more than 24 levels`);

    // Then the visitor paints on, in a session of their own that holds the
    // shared painting and the new stroke.
    const p = opened.page;
    await p.evaluate(() => { document.getElementById('help').hidden = true; });
    const before = await lib.canvasPixels(p);
    await lib.drag(p, wave.map(([x, y]) => [x, H - y]));
    const [changed] = await lib.differing(p, opened.png, await p.evaluate(() =>
      document.getElementById('canvas').toDataURL()));
    assert.ok(changed > 0 && before.width === W, 'the new stroke is painted');
    const theirs = await p.evaluate(() => ({ id: session.id, text: session.text, error: vuxStatus.error }));
    assert.strictEqual(theirs.error, '');
    assert.ok(theirs.text.length > recording.length && /button 0 1 /.test(theirs.text.slice(recording.length - 40)));
  } finally {
    await first.close();
    await other.close();
  }
});

test('the page and vux --link write the same compact text, and each reads the other\'s', async () => {
  const texts = [
    fs.readFileSync(path.join(lib.root, 'docs/recordings/rose.txt'), 'utf8'),
    'vux-recording 1\r\n0 reshape 64 48\r\n3 motion 5 6\r\n\n# a comment\n4 passive -7 300\n' +
      '5 key 26 0 1 1 2\n5 keyup 26 0 1 1 2\n  6 motion 1 1\n7 motion 2\t3\n99999999 passive 0 0',
  ];
  const context = await browser.createBrowserContext();
  try {
    const page = await ready(context, base);
    for (const [i, text] of texts.entries()) {
      const file = path.join(tmp, `odd-${i}.txt`);
      fs.writeFileSync(file, text);
      const desktop = execFileSync(vux, ['--link', file]).toString().trim();
      const inflated = zlib.inflateRawSync(Buffer.from(desktop.split('#r=')[1], 'base64url')).toString();
      const theirs = await page.evaluate(async (t) => {
        const link = await linkFor(t);
        return { compact: compact(t), back: await recordingOfLinkData(link.split('#r=')[1]) };
      }, text);
      assert.strictEqual(theirs.compact, inflated, `recording ${i}: the same compact text`);
      assert.strictEqual(await held(page, desktop), text, `recording ${i}: the page reads vux's link`);
      assert.strictEqual(theirs.back, text, `recording ${i}: the page reads its own link`);
    }
  } finally {
    await context.close();
  }
});

test('a link that does not decode says so in one message, and the page paints on', async () => {
  const good = zlib.deflateRawSync('vux-recording 1\n0 reshape 480 300\n').toString('base64url');
  const cases = [
    ['#r=', /holds nothing/],
    ['#r=abc$def', /characters or a length no link has/],
    ['#r=abcde', /characters or a length no link has/],
    ['#r=' + good.slice(0, good.length - 6), /does not unpack to a recording/],
    ['#r=' + zlib.deflateRawSync('a letter\n').toString('base64url'), /is not a vux recording/],
    ['#r=' + zlib.deflateRawSync('vux-link 1\n=vux-recording 1\n5m1').toString('base64url'),
     /does not unpack to a recording/],
    ['#r=' + zlib.deflateRawSync(Buffer.alloc(17 << 20, 32)).toString('base64url'), /more than the 16 MB/],
  ];
  const context = await browser.createBrowserContext();
  try {
    for (const [hash, reason] of cases) {
      const page = await ready(context, base + hash);
      const { error } = await page.evaluate(() => vuxStatus);
      assert.match(error, reason, hash.slice(0, 20));
      assert.match(error, /^This link's painting cannot be read: |is not a vux recording/);
      await page.close();
    }
    const page = await ready(context, base + '#r=abc$');
    // The message stays; the waits for frames stop at none but a new one.
    await page.evaluate(() => { vuxStatus.error = ''; });
    await lib.moreFrames(page, 3);
    const { lit } = await lib.canvasLook(page);
    await lib.drag(page, wave);
    const after = (await lib.canvasLook(page)).lit;
    assert.ok(after > lit + 1000, `a stroke painted after the message: ${lit} then ${after} pixels lit`);
    assert.strictEqual(await page.$eval('#message', (m) => m.hidden), false, 'the message still shown');
  } finally {
    await context.close();
  }
});

test('the share sheet gets the link and a PNG of the painting', async () => {
  const context = await browser.createBrowserContext();
  try {
    const page = await ready(context, base, stubShareSheet);
    await lib.drag(page, wave);
    await share(page);
    const shared = await page.evaluate(() => window.sharedData);
    assert.strictEqual(await held(page, shared.url), await page.evaluate(() => session.text));
    assert.strictEqual(shared.files.length, 1);
    const [png] = shared.files;
    assert.strictEqual(png.type, 'image/png');
    assert.match(png.name, /^vux-\d{8}-\d{6}\.png$/);
    assert.deepStrictEqual(png.head, [137, 80, 78, 71, 13, 10, 26, 10], 'a PNG file');
    assert.ok(png.size > 1000, `${png.size} bytes`);
  } finally {
    await context.close();
  }
});

test('with nothing painted, or a link too long to send, the share button says so', async () => {
  const context = await browser.createBrowserContext();
  try {
    const page = await ready(context, base, noWebShare);
    assert.match((await share(page)).share, /nothing to share yet/);
    // A long painting of random moves: its link is past 64 KB.
    await page.evaluate(() => {
      let t = session.text + '3 button 0 0 10 10\n';
      let seed = 7;
      const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648) % 480;
      for (let f = 4; f < 30000; f++) t += `${f} motion ${next()} ${next() % 300}\n`;
      session.text = t;
    });
    const status = await share(page);
    assert.match(status.share, /link would be \d+ KB, longer than the 64 KB/);
    assert.ok(status.shareLink.length > 64 * 1024);
    assert.strictEqual(await page.$eval('#share-download', (b) => b.textContent), 'Download the recording');
  } finally {
    await context.close();
  }
});
