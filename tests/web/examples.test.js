// The examples in the page (build-web/site/examples/, made by ./run web):
// the examples page offers each sketch of examples/, live or with the reason
// it is not; each live one paints its first frames with no page error and a
// picture of more than one colour; shapes, images and text paint the frame
// their desktop program paints with gles3 (at most 2% of the pixels off by
// more than 24 levels in a channel, the page's tolerance); and a project
// that finds the installed toolkit for the web with find_package(zk), or
// adds the toolkit with add_subdirectory, builds its sketch as a page with
// zk_add_sketch, its file (zk_sketch_files) in its data, in a build
// configured with emscripten.
'use strict';

const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { test, before, after } = require('node:test');
const lib = require('./lib');
const webserve = require('../../tools/webserve');

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vux-web-examples-'));
const sources = fs.readdirSync(path.join(lib.root, 'examples')).filter((f) => f.endsWith('.cpp'))
  .map((f) => f.slice(0, -4)).sort();
let browser, server, base, page, errors = [];

before(async () => {
  ({ server, url: base } = await lib.serve());
  browser = await lib.launch();
  // One page for every example, one after the other.
  page = await browser.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
});
after(async () => { await browser.close(); server.close(); fs.rmSync(tmp, { recursive: true, force: true }); });

// Opens url at w x h and waits for n frames (or a message); the page's
// errors since.
async function paint(url, w, h, n) {
  errors = [];
  await page.setViewport({ width: w, height: h });
  await page.goto(url);
  const status = await lib.frames(page, n);
  return { status, errors };
}

let live = [];

test('the examples page offers every example: its live page and source, or why it is not live', async () => {
  await page.goto(base + 'examples/index.html');
  const offered = await page.$$eval('figure', (fs) => fs.map((f) => ({
    live: (f.querySelector('a[href$=".html"]') || {}).getAttribute?.('href') || '',
    source: f.querySelector('a[href$=".cpp"]').getAttribute('href'),
    why: (f.querySelector('em') || {}).textContent || '',
    picture: !!f.querySelector('img'),
  })));
  assert.deepStrictEqual(offered.map((o) => o.source), sources.map((n) => n + '.cpp'));
  for (const [i, o] of offered.entries()) {
    assert.ok(o.live === sources[i] + '.html' || /^Not in the browser: ./.test(o.why),
              `${sources[i]}: neither live nor said why (${JSON.stringify(o)})`);
    assert.ok(o.picture, `${sources[i]} has a picture`);
    const text = await (await fetch(base + 'examples/' + o.source)).text();
    assert.strictEqual(text, fs.readFileSync(path.join(lib.root, 'examples', o.source), 'utf8'));
  }
  live = offered.filter((o) => o.live).map((o) => o.live.slice(0, -5));
  assert.ok(live.length >= sources.length - 2, `${live.length} of ${sources.length} live`);
});

test('every live example paints its first frames: no page error, more than one colour', async () => {
  for (const name of live) {
    const { status, errors } = await paint(`${base}examples/${name}.html?ratio=1`, 480, 300, 3);
    assert.strictEqual(status.error, '', `${name}: ${status.error}`);
    assert.deepStrictEqual(errors, [], `${name}'s page errors`);
    assert.ok(await lib.canvasColours(page) > 1, `${name} paints more than one colour`);
  }
});

test('shapes, images and text paint the frames of their desktop programs (gles3)', async () => {
  const names = ['shapes', 'images', 'text'];
  const native = lib.nativeExamples(path.join(tmp, 'native'), names);
  const n = 30;
  for (const name of names) {
    const frames = path.join(tmp, name);
    execFileSync(path.join(native, name), ['--frames', frames, '--count', String(n), '--size', '960x600'],
                 { cwd: native, stdio: 'ignore', env: { ...process.env, ZK_RENDERER: 'gles3' } });
    // The page's frames=N paints as --frames does: the offscreen clock.
    const { status } = await paint(`${base}examples/${name}.html?frames=${n}&ratio=1`, 960, 600, n);
    assert.strictEqual(status.error, '', `${name}: ${status.error}`);
    const shown = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
    const [differing, total] = await lib.differing(page, shown,
      lib.pngUrl(path.join(frames, String(n).padStart(6, '0') + '.png')));
    assert.ok(differing >= 0, `${name}: the same size`);
    assert.ok(differing <= total * 0.02, `${name}: ${differing} of ${total} pixels differ by more than 24 levels`);
  }
});

// The consumer project (tests/consumer/hello) configured with emcmake: on
// the toolkit for the web installed from the build of the page
// (build-web/sketches) and found with find_package(zk), or taken in from
// the repository with add_subdirectory. The install is moved after
// installing, so it works wherever it lies, and names nothing of the build.
function webPackage() {
  const installed = path.join(tmp, 'installed'), prefix = path.join(tmp, 'zk-web');
  execFileSync('cmake', ['--install', path.join(lib.root, 'build-web/sketches'), '--prefix', installed],
               { stdio: ['ignore', 'ignore', 'inherit'] });
  fs.renameSync(installed, prefix);
  const config = path.join(prefix, 'lib/cmake/zk');
  for (const f of fs.readdirSync(config))
    assert.ok(!fs.readFileSync(path.join(config, f), 'utf8').includes(lib.root), `${f} names the build`);
  return ['-Dzk_DIR=' + config];
}
const consumers = [
  { how: 'finds the installed toolkit for the web with find_package(zk)', options: webPackage },
  { how: 'adds the toolkit with add_subdirectory', options: () =>
    ['-DZK_ADD_SUBDIRECTORY=ON', '-DZK_WEB_DEPS=' + path.join(lib.root, 'build-web/deps')] },
];
for (const [i, { how, options }] of consumers.entries()) {
  test(`a project that ${how} builds its sketch as a page with zk_add_sketch`, async () => {
    const build = path.join(tmp, 'consumer-' + i);
    execFileSync('emcmake', ['cmake', '-S', path.join(lib.root, 'tests/consumer/hello'), '-B', build,
      '-DCMAKE_BUILD_TYPE=Release', '-DZK_SOURCE_DIR=' + lib.root, ...options()], { stdio: 'ignore' });
    execFileSync('cmake', ['--build', build, '-j2', '--target', 'hello'], { stdio: ['ignore', 'ignore', 'inherit'] });
    for (const f of ['hello.html', 'hello.js', 'hello.wasm', 'hello.data', 'zk-font.js', 'zk-font.data'])
      assert.ok(fs.existsSync(path.join(build, f)), `${f} is built`);
    const { server: own, url } = await webserve.serve(build, 0);
    try {
      const { status, errors } = await paint(url + 'hello.html?ratio=1', 480, 300, 3);
      assert.strictEqual(status.error, '');
      assert.deepStrictEqual(errors, []);
      assert.ok(await lib.canvasColours(page) > 1, 'hello paints more than one colour');
      // zk_sketch_files' file where the sketch opens it, beside the shared font.
      const files = await page.evaluate(() => [FS.readFile('/media/note.txt', { encoding: 'utf8' }),
                                               FS.stat('/media/usethis.ttf').size]);
      assert.deepStrictEqual(files, [fs.readFileSync(path.join(lib.root, 'tests/consumer/hello/media/note.txt'), 'utf8'),
                                     fs.statSync('/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf').size]);
    } finally {
      own.close();
    }
  });
}
