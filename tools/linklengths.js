#!/usr/bin/env node
// Prints the length of the link that holds each recording (the share
// button's and vux --link's: web/link.js's compact text, raw deflate,
// base64url) and, for comparison, of one with the recording's own text
// deflated: the gallery's recordings, and two paintings made by hand at a
// person's pace, 60 s and 5 min long (a move every frame while a button is
// held, the pointer moving on between strokes, pauses). With --write DIR
// the hand-made ones are written there too.
// Usage: node tools/linklengths.js [--write DIR]
'use strict';

const fs = require('fs');
const path = require('path');
const vm = require('vm');
const zlib = require('zlib');

const root = path.resolve(__dirname, '..');
const base = 'http://127.0.0.1:8080/';

// The page's compact text, from the page's own script.
const page = { window: { addEventListener() {} } };
vm.runInNewContext(fs.readFileSync(path.join(root, 'web/link.js'), 'utf8') +
                   '\nwindow.compact = compact;', page);
const deflated = (text) => zlib.deflateRawSync(text).toString('base64url').length;
const linkLength = (text) => base.length + 3 + deflated(page.window.compact(text));
const plainLinkLength = (text) => base.length + 3 + deflated(text);

// A painting of `seconds` at 30 ms a frame on a 1440x900 window, from a
// fixed seed: strokes of 0.7 to 3 s along wandering curves, the pointer
// moved to the next one's start, rests of up to a second, a new style or a
// symmetry now and then.
function handPainting(seconds, seed) {
  const W = 1440, H = 900;
  const random = () => { // mulberry32
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const lines = ['vux-recording 1', `0 reshape ${W} ${H}`];
  const frames = Math.round(seconds * 1000 / 30);
  let f = 2, x = W / 2, y = H / 2;
  const at = () => `${Math.round(x)} ${Math.round(y)}`;
  const clamp = () => { x = Math.min(W - 1, Math.max(0, x)); y = Math.min(H - 1, Math.max(0, y)); };
  while (f < frames) {
    if (random() < 0.06) lines.push(`${f++} key ${random() < 0.5 ? 32 : 109} 0 ${at()}`);
    // To the next stroke's start, slowing down on the way.
    const tx = W * (0.1 + 0.8 * random()), ty = H * (0.1 + 0.8 * random());
    for (let k = 0; k < 8 + random() * 20 && f < frames; k++, f++) {
      x += (tx - x) * 0.25; y += (ty - y) * 0.25;
      lines.push(`${f} passive ${at()}`);
    }
    f += Math.round(random() * 25);
    lines.push(`${f} button 0 0 ${at()}`);
    let angle = random() * 2 * Math.PI, speed = 6 + random() * 14, turn = (random() - 0.5) * 0.2;
    const length = 23 + random() * 77;
    for (let k = 0; k < length && f < frames; k++) {
      turn += (random() - 0.5) * 0.05;
      angle += turn;
      speed = Math.max(2, Math.min(30, speed + (random() - 0.5) * 3));
      x += Math.cos(angle) * speed + (random() - 0.5) * 1.5;
      y += Math.sin(angle) * speed + (random() - 0.5) * 1.5;
      clamp();
      lines.push(`${f++} motion ${at()}`);
    }
    lines.push(`${f++} button 0 1 ${at()}`);
    f += Math.round(random() * 30);
  }
  lines.push(`${f} passive ${at()}`);
  return lines.join('\n') + '\n';
}

const args = process.argv.slice(2);
const writeTo = args[0] === '--write' ? args[1] : null;
const rows = [];
const dir = path.join(root, 'docs/recordings');
for (const f of fs.readdirSync(dir).sort()) rows.push([f, fs.readFileSync(path.join(dir, f), 'utf8')]);
for (const [name, seconds] of [['hand-60s.txt', 60], ['hand-5min.txt', 300]]) {
  const text = handPainting(seconds, 4242 + seconds);
  if (writeTo) fs.writeFileSync(path.join(writeTo, name), text);
  rows.push([name, text]);
}
console.log('| Recording | Bytes | Link | Deflated text alone |');
console.log('|---|---|---|---|');
for (const [name, text] of rows)
  console.log(`| ${name} | ${text.length} | ${linkLength(text)} | ${plainLinkLength(text)} |`);
