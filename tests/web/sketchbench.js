#!/usr/bin/env node
// How fast an example draws in the page against its desktop program (not a
// test): each sketch at 960x600 on gles3, frames one after the other. In
// the page (NAME.html?frames=1: the offscreen clock, frames by call) each
// frame is painted and waited for (a pixel read back); on the desktop the
// program paints --frames offscreen, timed at two counts, so its start
// drops out (its frames are read back and written by other threads). Also
// each page's first frame, from the start of loading, and its files' size.
// Run after tools/webbuild.sh: node tests/web/sketchbench.js [--angle NAME] [--frames N] [NAME...]
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const lib = require('./lib');

let angle = 'gl-egl', frames = 120;
const names = [];
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--angle') angle = args[++i];
  else if (args[i] === '--frames') frames = Number(args[++i]);
  else names.push(args[i]);
}
if (!names.length) names.push('hello', 'shapes', 'images', 'text');

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vux-sketchbench-'));
const examples = path.join(lib.site, 'examples');

// Milliseconds a frame on the desktop: the time of n frames less that of a
// few, over the difference.
function nativeMs(dir, name) {
  const time = (n) => {
    const out = path.join(tmp, name + '-' + n);
    const t = process.hrtime.bigint();
    execFileSync(path.join(dir, name), ['--frames', out, '--count', String(n), '--size', '960x600'],
                 { cwd: dir, stdio: 'ignore', env: { ...process.env, ZK_RENDERER: 'gles3' } });
    return Number(process.hrtime.bigint() - t) / 1e6;
  };
  const few = Math.max(1, Math.round(frames / 6));
  return (time(frames) - time(few)) / (frames - few);
}

async function pageMs(browser, url, name) {
  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 600 });
  await page.goto(`${url}examples/${name}.html?frames=1&ratio=1`);
  await lib.frames(page, 1);
  const ms = await page.evaluate((n) => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    const pixel = new Uint8Array(4);
    const t = performance.now();
    for (let i = 0; i < n; i++) {
      Module._zk_frame();
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    }
    return (performance.now() - t) / n;
  }, frames);
  const first = await page.evaluate(() => vuxStatus.firstFrameMs);
  await page.close();
  return { ms, first };
}

(async () => {
  const dir = lib.nativeExamples(path.join(tmp, 'native'), names);
  const { server, url } = await lib.serve();
  const browser = await lib.launch(angle);
  try {
    const shared = ['zk-font.js', 'zk-font.data'].reduce((n, f) => n + fs.statSync(path.join(examples, f)).size, 0);
    for (const name of names) {
      const own = ['html', 'js', 'wasm', 'data'].map((e) => path.join(examples, `${name}.${e}`))
        .filter((f) => fs.existsSync(f)).reduce((n, f) => n + fs.statSync(f).size, 0);
      const web = await pageMs(browser, url, name);
      const desk = nativeMs(dir, name);
      console.log(`sketch=${name} angle=${angle} frames=${frames} page_ms=${web.ms.toFixed(2)} ` +
                  `native_ms=${desk.toFixed(2)} page_vs_native=${(web.ms / desk).toFixed(2)} ` +
                  `first_frame_ms=${web.first} bytes=${own} with_font=${own + shared}`);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
})().catch((e) => { console.error('sketchbench: ' + e.message); process.exit(1); });
