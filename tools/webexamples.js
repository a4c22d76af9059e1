#!/usr/bin/env node
// Writes the site's examples page and guide, after tools/webbuild.sh has
// copied each example's page, source (NAME.cpp) and picture (NAME.png) into
// SITE/examples/: examples/index.html, a grid of the pictures, each opening
// the live page, with its source beside it (an example that cannot run in
// the page says why instead); and docs/toolkit.html, the guide rendered,
// whose links to ../examples/ then work from the served site.
// Usage: node tools/webexamples.js SITE_DIR GUIDE_MARKDOWN
'use strict';

const fs = require('fs');
const path = require('path');

// Examples that cannot run in the page, and why (shown on the page).
const kNotInBrowser = {};

const escape = (t) => String(t).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);

// The opening comment's first sentence: "hello: the smallest sketch, ..."
function caption(source) {
  const lines = [];
  for (const line of source.split('\n')) {
    if (!line.startsWith('//')) break;
    const text = line.replace(/^\/\/ ?/, '');
    if (!text.trim()) break;
    lines.push(text.trim());
  }
  const all = lines.join(' ').replace(/^\w+:\s*/, '');
  const end = all.search(/[.;](\s|$)/);
  return end < 0 ? all : all.slice(0, end) + '.';
}

function tile(dir, name) {
  const about = escape(caption(fs.readFileSync(path.join(dir, name + '.cpp'), 'utf8')));
  const picture = fs.existsSync(path.join(dir, name + '.png'))
    ? `<img src="${name}.png" alt="${name}" width="480" height="300" loading="lazy">`
    : `<span class="none">${name}</span>`;
  const why = kNotInBrowser[name];
  const live = !why && fs.existsSync(path.join(dir, name + '.html'));
  return `<figure${live ? '' : ' class="off"'}>
  ${live ? `<a href="${name}.html">${picture}</a>` : picture}
  <figcaption><b>${live ? `<a href="${name}.html">${name}</a>` : name}</b> · <a href="${name}.cpp">source</a><br>${about}${
    why ? `<br><em>Not in the browser: ${escape(why)}</em>` : live ? '' : '<br><em>Not built for the browser.</em>'}</figcaption>
</figure>`;
}

function examplesPage(dir) {
  const names = fs.readdirSync(dir).filter((f) => f.endsWith('.cpp')).map((f) => f.slice(0, -4)).sort();
  return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>The toolkit's examples, live</title>
<style>
  body { margin: 0 auto; max-width: 1560px; padding: 16px 24px; font: 15px/1.45 sans-serif;
         color: #eee; background: #111; }
  a { color: #fc6; }
  .grid { display: grid; grid-template-columns: repeat(auto-fill, minmax(300px, 1fr)); gap: 20px; }
  figure { margin: 0; }
  img, .none { display: block; width: 100%; height: auto; aspect-ratio: 8 / 5; border-radius: 6px;
               background: #222; }
  .none { display: flex; align-items: center; justify-content: center; color: #888; }
  .off img { opacity: 0.5; }
  figcaption { margin-top: 6px; }
</style>
</head>
<body>
<h1>The toolkit's examples, live</h1>
<p>Each sketch of <code>examples/</code> compiled for the browser with <code>zk_add_sketch</code>:
open its picture to run it, its source to read it. The <a href="../docs/toolkit.html">guide</a>
tells the parts; <a href="../">vux</a>, the painter, is made on the same toolkit.</p>
<div class="grid">
${names.map((n) => tile(dir, n)).join('\n')}
</div>
</body>
</html>
`;
}

function guidePage(markdown) {
  const { marked } = require('marked');
  const body = marked.parse(fs.readFileSync(markdown, 'utf8'));
  return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>The toolkit's guide</title>
<style>
  body { margin: 0 auto; max-width: 56em; padding: 16px 24px; font: 16px/1.5 sans-serif; }
  img { max-width: 100%; height: auto; }
  pre { background: #f4f4f4; padding: 10px; overflow-x: auto; }
  code { font-size: 90%; }
</style>
</head>
<body>
${body}
</body>
</html>
`;
}

const [site, guide] = process.argv.slice(2);
if (!site || !guide) {
  console.error('usage: node tools/webexamples.js SITE_DIR GUIDE_MARKDOWN');
  process.exit(2);
}
fs.writeFileSync(path.join(site, 'examples', 'index.html'), examplesPage(path.join(site, 'examples')));
fs.mkdirSync(path.join(site, 'docs'), { recursive: true });
fs.writeFileSync(path.join(site, 'docs', 'toolkit.html'), guidePage(guide));
