// A recording replayed in the page paints the picture the desktop paints
// (gl1). Drawn through the system's OpenGL ES ("gl-egl", the desktop's
// rasterizer), at most 0.5% of the pixels differ by more than 24 levels in
// a channel and no channel's mean over the painted pixels by more than one
// level (a bias of the page's shaders that many translucent layers would
// add up). Through SwiftShader, which the other tests use, at most 2% of
// the pixels: its blending rounds a faint layer's colour its own way, so
// that the logo's 400 layers of alpha 0.02 settle a few levels lower in
// green than the desktop's rasterizer has them, whatever the shaders do.
// The gallery's small recordings against their committed pictures, and a
// painting with the logo in the fourth style, one stroke mirrored, against
// build/vux --replay --frames.
'use strict';

const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { test, before, after } = require('node:test');
const gallery = require('./gallery');
const lib = require('./lib');

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vux-web-pictures-'));
let server, base;
const browsers = {};

// 480x300: three spaces, the logo, a wave, then mirror and a loop.
function logoRecording() {
  const lines = ['vux-recording 1', '0 reshape 480 300'];
  let f = 2;
  for (let i = 0; i < 3; i++) lines.push(`${f++} key 32 0 240 150`);
  lines.push(`${f++} key 108 0 240 150`);
  const stroke = (points) => {
    lines.push(`${f} button 0 0 ${points[0][0]} ${points[0][1]}`);
    for (const [x, y] of points.slice(1)) lines.push(`${f++} motion ${x} ${y}`);
    lines.push(`${f++} button 0 1 ${points[points.length - 1].join(' ')}`);
  };
  stroke(Array.from({ length: 30 }, (_, i) => [40 + i * 13, Math.round(220 + 40 * Math.sin(i * 0.4))]));
  lines.push(`${f++} key 109 0 240 150`);
  stroke(Array.from({ length: 30 }, (_, i) =>
    [Math.round(120 + 70 * Math.sin(i * 0.21)), Math.round(100 + 50 * Math.sin(i * 0.42))]));
  lines.push(`${f + 10} passive 10 10`);
  return lines.join('\n') + '\n';
}

before(async () => {
  fs.writeFileSync(path.join(tmp, 'logo-styles.txt'), logoRecording());
  ({ server, url: base } = await lib.serve({ ...gallery.served(),
    '/logo-styles.txt': path.join(tmp, 'logo-styles.txt') }));
  for (const angle of ['gl-egl', 'swiftshader']) browsers[angle] = await lib.launch(angle);
  execFileSync(path.join(lib.root, 'build/vux'),
               ['--replay', path.join(tmp, 'logo-styles.txt'), '--frames', path.join(tmp, 'frames')],
               { stdio: 'ignore', env: { ...process.env, ZK_RENDERER: 'gl1' } });
});
after(async () => {
  for (const b of Object.values(browsers)) await b.close();
  server.close();
  fs.rmSync(tmp, { recursive: true });
});

const within = (angle, r) => {
  assert.ok(r.differing >= 0, 'the same size');
  const share = angle === 'gl-egl' ? 0.005 : 0.02;
  assert.ok(r.differing <= r.total * share,
            `${r.differing} of ${r.total} pixels differ by more than 24 levels`);
  if (angle === 'gl-egl')
    assert.ok(r.meanOffset <= 1, `a channel's mean is ${r.meanOffset.toFixed(3)} levels off`);
};

for (const angle of ['gl-egl', 'swiftshader']) {
  for (const name of ['zigzag', 'mandala', 'growing']) {
    test(`${name}.txt replayed on ${angle} paints docs/gallery/${name}.png`, async () => {
      within(angle, await gallery.measure(browsers[angle], base, name));
    });
  }

  test(`a painting with the logo, in several styles, on ${angle}, paints what vux paints`, async () => {
    within(angle, await lib.replayAgainst(browsers[angle], base, 'logo-styles.txt', 480, 300,
      (frame) => path.join(tmp, 'frames', String(frame).padStart(6, '0') + '.png')));
  });
}
// The page decodes every kind of PNG to the RGBA bytes the desktop gets (the
// desktop's test of the image module checks the same pictures), a BMP file
// through the browser's decoder, and gives the module's one-line reasons
// for what it cannot read.
test('the page decodes every kind of PNG to the same RGBA and names what it cannot read', async () => {
  const W = 7, H = 5, N = W * H;
  const red = (i) => (i * 37 + 11) % 256, green = (i) => (i * 91 + 3) % 256;
  const blue = (i) => (i * 53 + 200) % 256, alpha = (i) => (i * 29 + 7) % 256;
  const wide = (v, i) => Math.min(65535, v * 257 + (i % 7) * 19);
  const narrow = (v) => Math.round(v * 255 / 65535);
  // name, colour type, bit depth, interlaced, each pixel's samples and RGBA.
  const kinds = [
    ['RGB', 2, 8, false, (i) => [[red(i), green(i), blue(i)], [red(i), green(i), blue(i), 255]]],
    ['RGBA', 6, 8, false, (i) => [[red(i), green(i), blue(i), alpha(i)], [red(i), green(i), blue(i), alpha(i)]]],
    ['grey', 0, 8, false, (i) => [[red(i)], [red(i), red(i), red(i), 255]]],
    ['grey of 4 bits', 0, 4, false, (i) => [[red(i) >> 4], Array(3).fill((red(i) >> 4) * 17).concat(255)]],
    ['grey+alpha', 4, 8, false, (i) => [[red(i), alpha(i)], [red(i), red(i), red(i), alpha(i)]]],
    ['RGB of 16 bits', 2, 16, false, (i) => [[wide(red(i), i), wide(green(i), i), wide(blue(i), i)],
      [narrow(wide(red(i), i)), narrow(wide(green(i), i)), narrow(wide(blue(i), i)), 255]]],
    ['RGBA of 16 bits, interlaced', 6, 16, true, (i) => [[wide(red(i), i), wide(green(i), i), wide(blue(i), i), wide(alpha(i), i)],
      [narrow(wide(red(i), i)), narrow(wide(green(i), i)), narrow(wide(blue(i), i)), narrow(wide(alpha(i), i))]]],
    ['grey of 16 bits', 0, 16, false, (i) => [[wide(red(i), i)], Array(3).fill(narrow(wide(red(i), i))).concat(255)]],
    ['interlaced RGB', 2, 8, true, (i) => [[red(i), green(i), blue(i)], [red(i), green(i), blue(i), 255]]],
  ];
  const files = {}, expected = {};
  for (const [name, colorType, bitDepth, interlaced, pixel] of kinds) {
    const samples = [], rgba = [];
    for (let i = 0; i < N; i++) {
      const [s, e] = pixel(i);
      samples.push(...s);
      rgba.push(...e);
    }
    files[name] = lib.pngFile({ width: W, height: H, colorType, bitDepth, interlaced, samples });
    expected[name] = rgba;
  }
  // Paletted, of 8 and of 4 bits (interlaced), the first half of the
  // entries with their own alpha (tRNS).
  for (const [name, bits, interlaced] of [['paletted with tRNS', 8, false], ['interlaced paletted of 4 bits', 4, true]]) {
    const n = 16, palette = [], paletteAlpha = [], samples = [], rgba = [];
    for (let e = 0; e < n; e++) palette.push([red(e * 5), green(e * 5), blue(e * 5)]);
    for (let e = 0; e < n / 2; e++) paletteAlpha.push(Math.floor(e * 255 / n));
    for (let i = 0; i < N; i++) {
      const e = (i * 3) % n;
      samples.push(e);
      rgba.push(...palette[e], e < n / 2 ? paletteAlpha[e] : 255);
    }
    files[name] = lib.pngFile({ width: W, height: H, colorType: 3, bitDepth: bits, interlaced, samples,
                                palette, paletteAlpha });
    expected[name] = rgba;
  }
  const whole = files.RGBA;
  const rgb = expected.RGB.filter((_, i) => i % 4 !== 3);
  const others = {
    empty: Buffer.alloc(0),
    cut: whole.subarray(0, whole.length >> 1),
    text: Buffer.from('not an image\n'),
    jpeg: Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0, 16]),
    tiff: Buffer.from([0x49, 0x49, 0x2a, 0, 8, 0, 0, 0]),
  };
  // Decoded by the browser, as the page does for its files before it starts.
  const forBrowser = { bmp: lib.bmpFile(W, H, rgb), damaged: Buffer.from('BM' + 'x'.repeat(40)) };
  const page = await lib.open(browsers.swiftshader, base + '/', 480, 300);
  await lib.frames(page, 1);
  const decoded = await page.evaluate((files) => {
    FS.mkdirTree('/imagetest');
    const out = {};
    for (const [name, bytes] of Object.entries(files)) {
      const file = '/imagetest/' + name.replace(/[^a-z0-9]+/gi, '-');
      FS.writeFile(file, Uint8Array.from(bytes));
      out[name] = Module.ccall('vux_decode_image', 'string', ['string'], [file]);
    }
    out.missing = Module.ccall('vux_decode_image', 'string', ['string'], ['/imagetest/none.png']);
    return out;
  }, Object.fromEntries(Object.entries({ ...files, ...others }).map(([k, v]) => [k, Array.from(v)])));
  const byBrowser = await page.evaluate(async (files) => {
    const paths = {};
    for (const [name, bytes] of Object.entries(files)) {
      paths[name] = '/imagetest/browser-' + name;
      FS.writeFile(paths[name], Uint8Array.from(bytes));
    }
    await Module.vuxDecodeImages(Object.values(paths));
    const out = {};
    for (const [name, p] of Object.entries(paths)) out[name] = Module.ccall('vux_decode_image', 'string', ['string'], [p]);
    return out;
  }, Object.fromEntries(Object.entries(forBrowser).map(([k, v]) => [k, Array.from(v)])));
  assert.strictEqual(byBrowser.bmp, `${W} ${H} ${Buffer.from(expected.RGB).toString('hex')}`, 'a BMP file');
  assert.strictEqual(byBrowser.damaged, 'error a damaged BMP file');
  for (const name of Object.keys(files)) {
    const hex = Buffer.from(expected[name]).toString('hex');
    assert.strictEqual(decoded[name], `${W} ${H} ${hex}`, name);
  }
  assert.deepStrictEqual(
    { missing: decoded.missing, empty: decoded.empty, cut: decoded.cut, text: decoded.text, jpeg: decoded.jpeg,
      tiff: decoded.tiff },
    { missing: 'error no such file', empty: 'error an empty file', cut: 'error a PNG file cut short',
      text: 'error not an image (not a PNG, JPEG, GIF, BMP, TIFF or WebP file)',
      jpeg: 'error a JPEG file the page had not decoded (it decodes the JPEG, GIF, BMP and WebP files ' +
        'among its files before the program starts)',
      tiff: 'error a TIFF file, which the browser cannot decode' });
  await page.close();
});
