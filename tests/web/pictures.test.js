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
