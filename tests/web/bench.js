#!/usr/bin/env node
// Runs the page's benchmark (index.html?bench=N, web/bench.cpp) in headless
// Chromium and prints its lines: the drawing scene uncached and cached, as
// vuxbench prints them with --only, and the page's first frame.
// Run after tools/webbuild.sh: node tests/web/bench.js [--frames N]
'use strict';

const lib = require('./lib');

const args = process.argv.slice(2);
const at = args.indexOf('--frames');
const frames = at >= 0 ? Number(args[at + 1]) : 30;
if (!(frames >= 1)) {
  console.error('usage: node tests/web/bench.js [--frames N]');
  process.exit(2);
}

(async () => {
  const { server, url } = await lib.serve();
  const browser = await lib.launch();
  try {
    const page = await lib.open(browser, url + '?bench=' + frames, 1440, 900);
    await page.waitForFunction(() => vuxStatus.bench || vuxStatus.error,
                               { timeout: 0, polling: 500 });
    const { bench, error } = await page.evaluate(() => vuxStatus);
    if (error) throw new Error(error);
    process.stdout.write(bench);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => { console.error('bench: ' + e.message); process.exit(1); });
