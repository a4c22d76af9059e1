#!/usr/bin/env node
// Runs the page's benchmark (index.html?bench=N, web/bench.cpp) in headless
// Chromium and prints its lines: the drawing scene uncached and cached, as
// vuxbench prints them with --only, and the page's first frame. Then the
// desktop's vuxbench paints the same scene on gles3 (build/bench/vuxbench)
// and the last line gives the page's time over the desktop's, uncached and
// cached: page_vs_native=U/C.
//
// --angle NAME: the WebGL2 Chromium draws with (gl-egl, the system's
// OpenGL ES, by default: the rasterizer the desktop uses; swiftshader:
// Chromium's own, as the tests use). --no-native: the page alone.
// --ratio R: a screen of pixel ratio R, the page drawing at R (?ratio=R):
// the canvas's buffer is 1440R x 900R.
// Run after tools/webbuild.sh: node tests/web/bench.js [--frames N] [--angle NAME] [--ratio R] [--no-native]
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const lib = require('./lib');

function usage() {
  console.error('usage: node tests/web/bench.js [--frames N] [--angle gl-egl|swiftshader] [--ratio R] [--no-native]');
  process.exit(2);
}

let frames = 30, angle = 'gl-egl', native = true, ratio = 0;
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--frames') frames = Number(args[++i]);
  else if (args[i] === '--angle') angle = args[++i];
  else if (args[i] === '--no-native') native = false;
  else if (args[i] === '--ratio') ratio = Number(args[++i]);
  else usage();
}
if (!(frames >= 1) || !angle || (ratio && !(ratio >= 1))) usage();

// The page's lines, as the page prints them.
async function pageLines() {
  const { server, url } = await lib.serve();
  const browser = await lib.launch(angle);
  try {
    const view = { width: 1440, height: 900, deviceScaleFactor: ratio || 1 };
    const page = await lib.open(browser, url + '?bench=' + frames + (ratio ? '&ratio=' + ratio : ''), view);
    await page.waitForFunction(() => vuxStatus.bench || vuxStatus.error,
                               { timeout: 0, polling: 500 });
    const { bench, error } = await page.evaluate(() => vuxStatus);
    if (error) throw new Error(error);
    return bench;
  } finally {
    await browser.close();
    server.close();
  }
}

// vuxbench's drawing scene on gles3, in build/ (it reads media/ from there).
function nativeLines() {
  const build = path.join(lib.root, 'build');
  const bench = path.join(build, 'bench/vuxbench');
  if (!fs.existsSync(bench)) throw new Error(bench + ' is missing: build the desktop first');
  return execFileSync(bench, ['--frames', String(frames), '--scenes', 'drawing', '--renderer', 'gles3'],
                      { cwd: build, encoding: 'utf8', env: { ...process.env, ZK_RENDERER: 'gles3' } });
}

const field = (line, name) => Number((new RegExp('\\b' + name + '=([0-9.]+)').exec(line) || [])[1]);

(async () => {
  const web = await pageLines();
  process.stdout.write(`angle=${angle}${ratio ? ' ratio=' + ratio : ''}\n` + web);
  if (!native) return;
  const desk = nativeLines().split('\n').find((l) => l.startsWith('scene=drawing'));
  if (!desk) throw new Error('vuxbench printed no drawing line');
  console.log(desk);
  const runs = web.split('\n');
  const median = (run) => field(runs.find((l) => l.includes('run=' + run)) || '', 'median_ms');
  const over = (a, b) => (a / b).toFixed(2);
  console.log(`page_vs_native=${over(median('uncached'), field(desk, 'uncached_ms'))}` +
              `/${over(median('cached'), field(desk, 'cached_ms'))}`);
})().catch((e) => { console.error('bench: ' + e.message); process.exit(1); });
