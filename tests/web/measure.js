#!/usr/bin/env node
// Replays every gallery recording (or those named) in the page and prints
// how far its last frame is from the desktop's picture, one line each:
//   NAME WxH frame=N differing=K of=T fraction=F
// Run after tools/webbuild.sh: node tests/web/measure.js [NAME...]
'use strict';

const gallery = require('./gallery');
const lib = require('./lib');

(async () => {
  const { server, url } = await lib.serve(gallery.served());
  const browser = await lib.launch();
  let status = 0;
  try {
    for (const name of process.argv.slice(2).length ? process.argv.slice(2) : gallery.names()) {
      const started = Date.now();
      const r = await gallery.measure(browser, url, name);
      if (r.fraction > 0.02) status = 1;
      console.log(`${name} ${gallery.size(name).join('x')} frame=${r.frame} differing=${r.differing} ` +
                  `of=${r.total} fraction=${r.fraction.toFixed(5)} seconds=${((Date.now() - started) / 1000).toFixed(1)}`);
    }
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(status);
})().catch((e) => { console.error(e); process.exit(2); });
