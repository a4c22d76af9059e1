#!/usr/bin/env node
// Replays every gallery recording (or those named) in the page and prints
// how far its last frame is from the desktop's picture, one line each:
//   NAME WxH frame=N differing=K of=T fraction=F
// --angle NAME: the WebGL2 Chromium draws with (swiftshader, as the tests,
// by default; gl-egl: the system's OpenGL ES, much faster at 1440x900).
// Run after tools/webbuild.sh: node tests/web/measure.js [--angle NAME] [NAME...]
'use strict';

const gallery = require('./gallery');
const lib = require('./lib');

const args = process.argv.slice(2);
const at = args.indexOf('--angle');
const angle = at >= 0 ? args.splice(at, 2)[1] : 'swiftshader';

(async () => {
  const { server, url } = await lib.serve(gallery.served());
  const browser = await lib.launch(angle);
  let status = 0;
  try {
    for (const name of args.length ? args : gallery.names()) {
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
