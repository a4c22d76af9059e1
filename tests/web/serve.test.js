// The project's server (tools/webserve.js) on a small folder: bad paths get
// 400 and never end it, nothing outside the folder is served, answers can
// be revalidated (304), and the page's files go gzipped. No browser.
'use strict';

const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { test, describe, before, after } = require('node:test');
const webserve = require('../../tools/webserve');

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vux-serve-'));
const top = path.join(tmp, 'site');
const wasm = Buffer.alloc(200000, 'vux wasm ');
let server, port;

before(async () => {
  fs.mkdirSync(path.join(top, 'sub'), { recursive: true });
  fs.mkdirSync(path.join(top, 'app'));
  fs.writeFileSync(path.join(top, 'index.html'), '<!doctype html><title>vux</title>\n');
  fs.writeFileSync(path.join(top, 'app', 'index.html'), 'the app\n');
  fs.writeFileSync(path.join(top, 'page.js'), '"use strict";\n'.repeat(100));
  fs.writeFileSync(path.join(top, 'painter.wasm'), wasm);
  fs.writeFileSync(path.join(top, 'icon.png'), Buffer.from('89504e470d0a1a0a', 'hex'));
  fs.writeFileSync(path.join(tmp, 'secret.txt'), 'outside\n');
  fs.symlinkSync(path.join(tmp, 'secret.txt'), path.join(top, 'link-out.txt'));
  execFileSync('mkfifo', [path.join(top, 'fifo.js')]);
  ({ server } = await webserve.serve(top, 0, { '/extra.txt': path.join(tmp, 'secret.txt') }));
  port = server.address().port;
});
after(() => { server.close(); fs.rmSync(tmp, { recursive: true }); });

// Sends raw bytes as a request; resolves to { status, headers, body }.
function raw(request) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    const chunks = [];
    socket.setTimeout(5000, () => { socket.destroy(); reject(new Error('no answer in 5 s')); });
    socket.on('data', (c) => chunks.push(c));
    socket.on('error', reject);
    socket.on('end', () => {
      const all = Buffer.concat(chunks);
      const split = all.indexOf('\r\n\r\n');
      const head = all.subarray(0, split < 0 ? all.length : split).toString('latin1').split('\r\n');
      const headers = {};
      for (const line of head.slice(1)) {
        const i = line.indexOf(':');
        headers[line.slice(0, i).toLowerCase()] = line.slice(i + 1).trim();
      }
      resolve({ status: Number((head[0].match(/^HTTP\/1\.\d (\d{3})/) || [])[1] || 0), headers,
                body: split < 0 ? Buffer.alloc(0) : all.subarray(split + 4) });
    });
    socket.write(request);
  });
}

const get = (target, headers = {}, method = 'GET') => raw(`${method} ${target} HTTP/1.1\r\nHost: x\r\n` +
  Object.entries(headers).map(([k, v]) => `${k}: ${v}\r\n`).join('') + 'Connection: close\r\n\r\n');

describe('paths the server cannot take', () => {
  const cases = [
    ['a NUL byte', '/%00', 400],
    ['a NUL byte before a suffix', '/index.html%00.png', 400],
    ['an overlong path', '/' + 'a'.repeat(5000), 400],
    ['a lone percent sign', '/%', 400],
    ['a bad escape', '/%zz', 400],
    ['a cut-off UTF-8 escape', '/%E0%A4%A', 400],
    ['a parent segment', '/../secret.txt', 400],
    ['an encoded parent segment', '/%2e%2e/secret.txt', 400],
    ['encoded slashes', '/..%2fsecret.txt', 400],
    ['an encoded slash at the start', '/%2Fetc%2Fpasswd', 400],
    ['encoded backslashes', '/sub%5c..%5cindex.html', 400],
    ['a dot segment', '/./index.html', 400],
    ['no leading slash (absolute form)', 'http://127.0.0.1/index.html', 400],
    ['an asterisk', '*', 400],
    ['a folder without an index', '/sub/', 404],
    ['a missing file', '/nothere.js', 404],
    ['a link out of the folder', '/link-out.txt', 404],
    ['a FIFO', '/fifo.js', 404],
  ];
  for (const [what, target, status] of cases) {
    test(`${what}: ${status}`, async () => {
      const r = await get(target);
      assert.strictEqual(r.status, status, `${target.slice(0, 60)} answered ${r.status}`);
      assert.ok(!r.body.includes('outside'), 'nothing from outside the folder');
    });
  }

  const requests = [
    ['a request line that is not HTTP', 'GARBAGE\r\n\r\n', 400],
    ['a NUL in the request line', 'GET /\0 HTTP/1.1\r\nHost: x\r\n\r\n', 400],
    ['POST', 'POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n', 405],
    ['DELETE', 'DELETE /index.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 405],
  ];
  for (const [what, request, status] of requests) {
    test(`${what}: ${status}`, async () => {
      assert.strictEqual((await raw(request)).status, status);
    });
  }

  test('the server still answers after all of them', async () => {
    const r = await get('/');
    assert.strictEqual(r.status, 200);
    assert.match(r.body.toString(), /<title>vux<\/title>/);
  });
});

describe('files', () => {
  test('a folder with an index: its index, and a redirect without the slash', async () => {
    assert.strictEqual((await get('/app/')).body.toString(), 'the app\n');
    const r = await get('/app');
    assert.strictEqual(r.status, 301);
    assert.strictEqual(r.headers.location, '/app/');
  });

  test('an extra file given by URL path is served, from outside the folder', async () => {
    assert.strictEqual((await get('/extra.txt')).body.toString(), 'outside\n');
  });

  test('a folder that is not there is refused with one message', async () => {
    await assert.rejects(webserve.serve(path.join(tmp, 'nothere')), /^Error: cannot serve .*nothere: it does not exist$/);
  });

  test('HEAD: the headers, no body', async () => {
    const r = await get('/page.js', {}, 'HEAD');
    assert.strictEqual(r.status, 200);
    assert.strictEqual(Number(r.headers['content-length']), fs.statSync(path.join(top, 'page.js')).size);
    assert.strictEqual(r.body.length, 0);
  });
});

describe('caching', () => {
  test('every answer says no-cache with an ETag and Last-Modified', async () => {
    const r = await get('/index.html');
    assert.strictEqual(r.headers['cache-control'], 'no-cache');
    assert.match(r.headers.etag, /^"[0-9a-f]+-[0-9a-f]+"$/);
    assert.ok(Date.parse(r.headers['last-modified']) > 0);
  });

  test('If-None-Match and If-Modified-Since of an unchanged file: 304 without a body', async () => {
    const first = await get('/painter.wasm', { 'Accept-Encoding': 'gzip' });
    for (const h of [{ 'If-None-Match': first.headers.etag }, { 'If-None-Match': 'W/' + first.headers.etag },
                     { 'If-None-Match': '"other", ' + first.headers.etag },
                     { 'If-Modified-Since': first.headers['last-modified'] }]) {
      const r = await get('/painter.wasm', { 'Accept-Encoding': 'gzip', ...h });
      assert.strictEqual(r.status, 304, JSON.stringify(h));
      assert.strictEqual(r.body.length, 0);
    }
    const other = await get('/painter.wasm', { 'If-None-Match': '"other"' });
    assert.strictEqual(other.status, 200);
  });

  test('a changed file gets a new ETag, and the old one a 200', async () => {
    const file = path.join(top, 'page.js');
    const before = await get('/page.js');
    fs.utimesSync(file, new Date(), new Date(Date.now() + 5000));
    const r = await get('/page.js', { 'If-None-Match': before.headers.etag });
    assert.strictEqual(r.status, 200);
    assert.notStrictEqual(r.headers.etag, before.headers.etag);
  });
});

describe('gzip', () => {
  const cases = [
    ['the wasm, asked for gzip', '/painter.wasm', 'gzip, deflate, br', true],
    ['a script, asked for gzip', '/page.js', 'gzip', true],
    ['the wasm, asked for "*"', '/painter.wasm', '*', true],
    ['the wasm, gzip refused with q=0', '/painter.wasm', 'gzip;q=0', false],
    ['the wasm, not asked', '/painter.wasm', '', false],
    ['a PNG, asked for gzip', '/icon.png', 'gzip', false],
  ];
  for (const [what, target, accept, zipped] of cases) {
    test(`${what}: ${zipped ? 'gzipped' : 'as it is'}`, async () => {
      const r = await get(target, accept ? { 'Accept-Encoding': accept } : {});
      assert.strictEqual(r.status, 200);
      assert.strictEqual(r.headers['content-encoding'], zipped ? 'gzip' : undefined);
      assert.strictEqual(Number(r.headers['content-length']), r.body.length);
      const body = zipped ? zlib.gunzipSync(r.body) : r.body;
      assert.ok(body.equals(fs.readFileSync(path.join(top, target))), 'the file, byte for byte');
    });
  }

  test('the gzipped wasm is far smaller than the file', async () => {
    const r = await get('/painter.wasm', { 'Accept-Encoding': 'gzip' });
    assert.ok(r.body.length < wasm.length / 10, `${r.body.length} of ${wasm.length} bytes`);
  });
});
