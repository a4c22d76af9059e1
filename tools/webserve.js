#!/usr/bin/env node
// A static file server for the web page on 127.0.0.1: what ./run web serves
// build-web/ with, and what the page's tests serve it and their files with.
// Usage: node tools/webserve.js [DIR [PORT]]   (build-web/ on port 8080)
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.txt': 'text/plain', '.png': 'image/png' };

// Serves dir/ and the extra files given (URL path -> file) on port (0: a
// free one); resolves to { server, url }. Nothing outside dir/ is served.
function serve(dir, port = 0, extra = {}) {
  const top = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let url;
    try { url = decodeURIComponent(req.url.split('?')[0]); } catch (e) { url = null; }
    const file = url === null ? null : extra[url] || path.join(top, url === '/' ? 'index.html' : url);
    if (!file || (!extra[url] && !file.startsWith(top + path.sep))) {
      res.writeHead(url === null ? 400 : 403);
      res.end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end('not found'); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(req.method === 'HEAD' ? undefined : data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () =>
      resolve({ server, url: 'http://127.0.0.1:' + server.address().port + '/' }));
  });
}

module.exports = { serve };

if (require.main === module) {
  const dir = process.argv[2] || path.resolve(__dirname, '../build-web');
  const port = process.argv[3] === undefined ? 8080 : Number(process.argv[3]);
  serve(dir, port)
    .then(({ url }) => console.log(`vux in the browser: ${url} (Ctrl-C stops the server)`))
    .catch((e) => { console.error('webserve: ' + e.message); process.exit(1); });
}
