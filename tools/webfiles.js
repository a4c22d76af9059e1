#!/usr/bin/env node
// Writes what the page's own folder needs to know about itself, after
// tools/webbuild.sh has copied the page's files into it: files.js (the
// build's version and each file's size, for the loading sign's progress)
// and sw.js (the service worker of web/sw.js with the version and the list
// of files to keep offline). The version is a hash of the files, so the
// worker changes, and the browser updates the page, exactly when they do.
// Usage: node tools/webfiles.js SITE_DIR SERVICE_WORKER_SOURCE
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [site, source] = process.argv.slice(2);
if (!site || !source) {
  console.error('usage: node tools/webfiles.js SITE_DIR SERVICE_WORKER_SOURCE');
  process.exit(2);
}
const generated = new Set(['files.js', 'sw.js']);
const names = fs.readdirSync(site).filter((n) => !generated.has(n) &&
  fs.statSync(path.join(site, n)).isFile()).sort();
const hash = crypto.createHash('sha256');
const sizes = {};
for (const n of names) {
  const data = fs.readFileSync(path.join(site, n));
  hash.update(n + '\0' + data.length + '\0').update(data);
  sizes[n] = data.length;
}
const version = hash.digest('hex').slice(0, 16);
fs.writeFileSync(path.join(site, 'files.js'),
  '// Written by tools/webfiles.js: the build and its files\' sizes.\n' +
  `self.vuxFiles = ${JSON.stringify({ version, sizes })};\n`);
const worker = fs.readFileSync(source, 'utf8');
const line = /^const build = .*$/m;
if (!line.test(worker)) {
  console.error(`webfiles: ${source} has no "const build = ..." line to fill in`);
  process.exit(1);
}
const build = { version, files: ['./', ...names, 'files.js'] };
fs.writeFileSync(path.join(site, 'sw.js'), worker.replace(line, `const build = ${JSON.stringify(build)};`));
console.log(version);
