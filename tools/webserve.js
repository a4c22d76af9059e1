#!/usr/bin/env node
// A static file server for the web page on 127.0.0.1: what ./run web serves
// build-web/site/ with, and what the page's tests serve it and their files
// with. Only regular files inside the folder are served (no listings, no
// links out of it); a path it cannot take is answered 400, and no request
// ends the server. Every answer can be revalidated (Cache-Control no-cache,
// ETag and Last-Modified, 304 when unchanged); the page's big files and
// scripts go gzipped to a browser that takes it.
// Usage: node tools/webserve.js [DIR [PORT]]   (build-web/site/ on port 8080)
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.txt': 'text/plain; charset=utf-8', '.cpp': 'text/plain; charset=utf-8', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json', '.json': 'application/json' };
// Worth compressing: the wasm, the data file, scripts and text.
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.txt', '.cpp', '.webmanifest', '.json']);

// Longest request path taken: far beyond any file of the page.
const kMaxPath = 1024;
// Gzipped bodies kept in memory, keyed by file, size and time (a few MB).
const kMaxGzipFile = 64 << 20;
const gzipped = new Map();

// The decoded path of a request URL, or null when it cannot name a file
// here: not absolute, too long, a bad escape, a NUL, a backslash, an
// encoded slash, a "." or ".." segment.
function requestPath(rawUrl) {
  if (typeof rawUrl !== 'string' || rawUrl[0] !== '/') return null;
  const raw = rawUrl.split(/[?#]/)[0];
  if (raw.length > kMaxPath || /%2f|%5c/i.test(raw)) return null;
  let p;
  try { p = decodeURIComponent(raw); } catch (e) { return null; }
  if (/[\0\\]/.test(p)) return null;
  if (p.split('/').some((s) => s === '.' || s === '..')) return null;
  return p;
}

function etagOf(st, gzip) {
  return '"' + st.size.toString(16) + '-' + Math.floor(st.mtimeMs).toString(16) + (gzip ? '-gz' : '') + '"';
}

// Whether the browser's copy is still this file.
function unchanged(req, etag, st) {
  const match = req.headers['if-none-match'];
  if (match !== undefined)
    return match.split(',').some((t) => { t = t.trim().replace(/^W\//, ''); return t === '*' || t === etag; });
  const since = Date.parse(req.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(st.mtimeMs / 1000) * 1000 <= since;
}

// Whether Accept-Encoding takes gzip (named, or "*", with a q above 0).
function takesGzip(req) {
  return String(req.headers['accept-encoding'] || '').split(',').some((part) => {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((s) => s.trim()).find((s) => s.startsWith('q='));
    return (name.trim() === 'gzip' || name.trim() === '*') && (!q || Number(q.slice(2)) > 0);
  });
}

function gzipOf(file, st, done) {
  const key = file + ':' + st.size + ':' + st.mtimeMs;
  if (gzipped.has(key)) { done(null, gzipped.get(key)); return; }
  fs.readFile(file, (err, data) => {
    if (err) { done(err); return; }
    zlib.gzip(data, { level: 9 }, (zerr, body) => {
      if (zerr) { done(zerr); return; }
      for (const k of gzipped.keys()) if (k.startsWith(file + ':')) gzipped.delete(k);
      gzipped.set(key, body);
      done(null, body);
    });
  });
}

function answer(res, status, headers = {}, body = '') {
  if (res.headersSent) { res.destroy(); return; }
  res.writeHead(status, { 'Content-Length': Buffer.byteLength(body), ...headers });
  res.end(body);
}

// Sends the regular file at file (its real path inside top, unless it is one
// of the extra files).
function sendFile(req, res, file, st) {
  const ext = path.extname(file);
  const gzip = compressible.has(ext) && st.size <= kMaxGzipFile && takesGzip(req);
  const etag = etagOf(st, gzip);
  const headers = { 'Content-Type': types[ext] || 'application/octet-stream',
                    'Cache-Control': 'no-cache', ETag: etag,
                    'Last-Modified': new Date(st.mtimeMs).toUTCString(),
                    'X-Content-Type-Options': 'nosniff' };
  if (compressible.has(ext)) headers.Vary = 'Accept-Encoding';
  if (unchanged(req, etag, st)) { res.writeHead(304, headers); res.end(); return; }
  if (gzip) {
    gzipOf(file, st, (err, body) => {
      if (err) { answer(res, 404, {}, 'not found'); return; }
      res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': body.length });
      res.end(req.method === 'HEAD' ? undefined : body);
    });
    return;
  }
  res.writeHead(200, { ...headers, 'Content-Length': st.size });
  if (req.method === 'HEAD') { res.end(); return; }
  const stream = fs.createReadStream(file);
  stream.on('error', () => res.destroy());
  stream.pipe(res);
}

// What a path names: the extra file, or a regular file of top/ (a folder's
// index.html); calls back with [status, file, stat, location].
function locate(top, extra, p, done) {
  if (Object.prototype.hasOwnProperty.call(extra, p)) {
    fs.stat(extra[p], (err, st) => done(err || !st.isFile() ? [404] : [200, extra[p], st]));
    return;
  }
  const wanted = path.join(top, p.endsWith('/') ? p + 'index.html' : p);
  fs.realpath(wanted, (err, real) => {
    if (err || (real !== top && !real.startsWith(top + path.sep))) { done([404]); return; }
    fs.stat(real, (serr, st) => {
      if (serr) done([404]);
      else if (st.isDirectory()) done(fs.existsSync(path.join(real, 'index.html')) ? [301, null, null, p + '/'] : [404]);
      else if (!st.isFile()) done([404]);
      else done([200, real, st]);
    });
  });
}

// Serves dir/ and the extra files given (URL path -> file) on port (0: a
// free one); resolves to { server, url }.
function serve(dir, port = 0, extra = {}) {
  let top;
  try {
    top = fs.realpathSync(path.resolve(dir));
    if (!fs.statSync(top).isDirectory()) throw new Error('not a folder');
  } catch (e) {
    return Promise.reject(new Error(`cannot serve ${dir}: ${e.code === 'ENOENT' ? 'it does not exist' : e.message}`));
  }
  const server = http.createServer((req, res) => {
    try {
      if (req.method !== 'GET' && req.method !== 'HEAD') {
        answer(res, 405, { Allow: 'GET, HEAD' });
        return;
      }
      const p = requestPath(req.url);
      if (p === null) { answer(res, 400, {}, 'bad request'); return; }
      locate(top, extra, p, ([status, file, st, location]) => {
        try {
          if (status === 200) sendFile(req, res, file, st);
          else if (status === 301) answer(res, 301, { Location: encodeURI(location) });
          else answer(res, status, {}, 'not found');
        } catch (e) {
          answer(res, 500);
        }
      });
    } catch (e) {
      answer(res, 500);
    }
  });
  // A request that does not parse as HTTP is answered 400 and its
  // connection closed.
  server.on('clientError', (err, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    socket.destroy();
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () =>
      resolve({ server, url: 'http://127.0.0.1:' + server.address().port + '/' }));
  });
}

module.exports = { serve, requestPath };

if (require.main === module) {
  const dir = process.argv[2] || path.resolve(__dirname, '../build-web/site');
  const port = process.argv[3] === undefined ? 8080 : Number(process.argv[3]);
  serve(dir, port)
    .then(({ url }) => console.log(`vux in the browser: ${url} (Ctrl-C stops the server)`))
    .catch((e) => { console.error('webserve: ' + e.message); process.exit(1); });
}
