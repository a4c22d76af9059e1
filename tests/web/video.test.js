// A video made in the page: downloaded, read back with ffprobe and ffmpeg,
// it has a frame for each frame of the session up to its last event, at 30
// frames a second, the size chosen, and its last frame is the painting;
// where H.264 cannot be encoded it is WebM; it can be cancelled.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const lib = require('./lib');

let browser, server, base;
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vux-video-'));
// A stroke, then s: the page's replay saves a picture.
const saving = path.join(tmp, 'saving.txt');
fs.writeFileSync(saving, 'vux-recording 1\n0 reshape 128 96\n3 button 0 0 20 20\n4 motion 60 50\n' +
  '5 motion 100 70\n6 button 0 1 100 70\n9 key 115 0 100 70\n10 keyup 115 0 100 70\n');

before(async () => {
  ({ server, url: base } = await lib.serve({
    '/icon.txt': path.join(lib.root, 'docs/recordings/icon.txt'),
    '/growing.txt': path.join(lib.root, 'docs/recordings/growing.txt'), '/saving.txt': saving }));
  browser = await lib.launch();
});
after(async () => { await browser.close(); server.close(); fs.rmSync(tmp, { recursive: true }); });

// The stream's codec, size and frames, and the file's duration.
function probe(file) {
  const out = JSON.parse(execFileSync('ffprobe', ['-v', 'error', '-count_frames',
    '-select_streams', 'v:0', '-show_entries', 'stream=codec_name,width,height,nb_read_frames',
    '-show_entries', 'format=duration', '-of', 'json', file]));
  const s = out.streams[0];
  return { codec: s.codec_name, width: s.width, height: s.height, frames: Number(s.nb_read_frames),
           duration: Number(out.format.duration) };
}

// Replays `recording` at w x h, makes a video of the session at `size`
// (the help's choice) and waits until it is downloaded: { page, context,
// replayed (lib.replay's frame and png), file, status (vuxStatus.video) }.
// `before` runs on the page before the video is asked for.
async function videoOf(recording, w, h, size, before) {
  const context = await browser.createBrowserContext();
  const dir = fs.mkdtempSync(path.join(tmp, 'downloads-'));
  const { page, frame, png } = await lib.replay(context, base, recording, { width: w, height: h });
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir,
    browserContextId: context.id });
  if (before) await page.evaluate(before);
  await page.evaluate(() => { document.getElementById('help').hidden = false; });
  await page.select('#video-size', size);
  await page.click('#make-video');
  await page.waitForFunction(() => vuxStatus.video || vuxStatus.error, { timeout: 600000, polling: 100 });
  const { status, error } = await page.evaluate(() => ({ status: vuxStatus.video, error: vuxStatus.error }));
  assert.strictEqual(error, '', 'no message');
  let file = null;
  for (let i = 0; i < 200 && !file; i++) {
    const done = fs.readdirSync(dir).filter((f) => f === status.name);
    if (done.length) file = path.join(dir, done[0]);
    else await new Promise((r) => setTimeout(r, 100));
  }
  assert.ok(file, `${status.name} downloaded`);
  return { page, context, replayed: { frame, png }, file, status };
}

// The video's last frame as a data: URL of a PNG (ffmpeg decodes it).
function lastFrame(file, frames) {
  const out = path.join(path.dirname(file), 'last.png');
  execFileSync('ffmpeg', ['-v', 'error', '-y', '-i', file, '-vf', `select=eq(n\\,${frames - 1})`,
    '-vsync', '0', '-frames:v', '1', out]);
  return lib.pngUrl(out);
}

// Refuses H.264 in this page, as a browser without its encoder does.
function withoutH264() {
  const supported = VideoEncoder.isConfigSupported.bind(VideoEncoder);
  VideoEncoder.isConfigSupported = (config) => config.codec.startsWith('avc1')
    ? Promise.resolve({ supported: false, config }) : supported(config);
}

describe('a video made in the page', () => {
  const cases = [
    { name: 'MP4 (H.264) at the canvas\'s size', w: 256, h: 256, size: 'canvas',
      ext: 'mp4', codec: 'h264', width: 256, height: 256 },
    { name: 'WebM (VP9) where H.264 is not encoded', w: 256, h: 256, size: 'canvas',
      ext: 'webm', codec: 'vp9', width: 256, height: 256, before: withoutH264 },
    { name: '720p of a square painting, fitted in', w: 720, h: 720, size: '720p',
      ext: 'mp4', codec: 'h264', width: 1280, height: 720 },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const { page, context, replayed, file, status } = await videoOf('icon.txt', c.w, c.h, c.size, c.before);
      try {
        assert.strictEqual(path.extname(file), '.' + c.ext);
        const p = probe(file);
        assert.deepStrictEqual([p.codec, p.width, p.height], [c.codec, c.width, c.height]);
        // Frame 1 up to the frame that painted the last event, one a frame.
        assert.strictEqual(p.frames, replayed.frame, 'a frame of the video for each frame painted');
        assert.strictEqual(status.frames, replayed.frame);
        assert.ok(Math.abs(p.duration - replayed.frame / 30) <= 1 / 30 + 1e-6,
                  `${p.duration} s for ${replayed.frame} frames at 30 a second`);
        // The painting: the page's picture against the video's last frame
        // (the part the painting is fitted into, at the page's size),
        // within the page's tolerance.
        const last = lastFrame(file, p.frames);
        const video = c.width === c.w ? last : await unfitted(page, last, c.width, c.height, c.w, c.h);
        // Colours are kept at half the size in the video (4:2:0), so both
        // are compared at half the size.
        const half = (url) => lib.scaled(page, url, c.w / 2, c.h / 2);
        const [n, total] = await lib.differing(page, await half(video), await half(replayed.png));
        assert.ok(n >= 0 && n <= total * 0.02, `${n} of ${total} pixels differ by more than 24 levels`);
        // No hidden painter left behind, and the page paints on.
        assert.strictEqual(await page.$$eval('iframe', (f) => f.length), 0);
        await lib.moreFrames(page, 2);
      } finally {
        await context.close();
      }
    });
  }

  test('a picture the recording saves is not saved again by the video', async () => {
    const { context, file } = await videoOf('saving.txt', 480, 320, 'canvas');
    try {
      await new Promise((r) => setTimeout(r, 500));
      const pngs = fs.readdirSync(path.dirname(file)).filter((f) => f.endsWith('.png'));
      // Downloads are kept from after the replay on: the video's alone.
      assert.deepStrictEqual(pngs, [], 'no picture saved while the video was made');
    } finally {
      await context.close();
    }
  });

  test('cancelled, it stops, leaves no file and no message, and the page paints on', async () => {
    const context = await browser.createBrowserContext();
    try {
      const { page } = await lib.replay(context, base, 'growing.txt', { width: 360, height: 225 });
      await page.evaluate(() => {
        window.videoDownloads = 0;
        vuxPage.download = () => { window.videoDownloads++; };
        document.getElementById('help').hidden = false;
      });
      await page.click('#make-video');
      await page.waitForFunction(() => / of \d+ frames/.test(document.getElementById('video-text').textContent),
                                 { timeout: 120000, polling: 20 });
      await page.click('#video-cancel');
      await page.waitForFunction(() => document.getElementById('video').hidden, { timeout: 60000 });
      const r = await page.evaluate(() => ({ downloads: window.videoDownloads, error: vuxStatus.error,
        video: vuxStatus.video || null, frames: document.querySelectorAll('iframe').length }));
      assert.deepStrictEqual(r, { downloads: 0, error: '', video: null, frames: 0 });
      await lib.moreFrames(page, 2);
    } finally {
      await context.close();
    }
  });

  test('a session with nothing painted says so', async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await lib.open(browser, base, 320, 240, context);
      await lib.frames(page, 3);
      await page.evaluate(() => { document.getElementById('help').hidden = false; });
      await page.click('#make-video');
      await page.waitForFunction(() => vuxStatus.error, { timeout: 10000 });
      assert.match(await page.evaluate(() => vuxStatus.error), /nothing to make a video of/);
    } finally {
      await context.close();
    }
  });
});

// The part of a W x H picture (a data: URL) that a w x h frame is fitted
// into (scaled to the nearer side, centred), drawn at w x h.
function unfitted(page, url, W, H, w, h) {
  return page.evaluate(async (url, W, H, w, h) => {
    const img = await createImageBitmap(await (await fetch(url)).blob());
    const s = Math.min(W / w, H / h);
    const vw = Math.round(w * s), vh = Math.round(h * s);
    const c = document.createElement('canvas');
    c.width = w; c.height = h;
    const g = c.getContext('2d');
    g.imageSmoothingQuality = 'high';
    g.drawImage(img, Math.floor((W - vw) / 2), Math.floor((H - vh) / 2), vw, vh, 0, 0, w, h);
    return c.toDataURL();
  }, url, W, H, w, h);
}
