// The gallery's recordings replayed in the page against the desktop's
// pictures of them (docs/gallery/NAME.png, gl1's last frame): the part of
// the pixels that differ by more than 24 levels in a channel.
'use strict';

const fs = require('fs');
const path = require('path');
const lib = require('./lib');

const recordings = path.join(lib.root, 'docs/recordings');
const pictures = path.join(lib.root, 'docs/gallery');

// Every recording with a picture of its own in the gallery.
const names = () => fs.readdirSync(recordings).map((f) => path.basename(f, '.txt'))
  .filter((n) => fs.existsSync(path.join(pictures, n + '.png'))).sort();

// The size the recording was made at: its first reshape.
function size(name) {
  const text = fs.readFileSync(path.join(recordings, name + '.txt'), 'utf8');
  const m = /^\d+ reshape (\d+) (\d+)$/m.exec(text);
  if (!m) throw new Error(name + '.txt has no reshape');
  return [Number(m[1]), Number(m[2])];
}

// The files the server must offer: /recordings/NAME.txt.
const served = () => Object.fromEntries(names().map((n) =>
  ['/recordings/' + n + '.txt', path.join(recordings, n + '.txt')]));

// { frame, differing, total, fraction } for one recording.
async function measure(browser, base, name) {
  const [w, h] = size(name);
  const r = await lib.replayAgainst(browser, base, 'recordings/' + name + '.txt', w, h,
                                    () => path.join(pictures, name + '.png'));
  return { ...r, fraction: r.differing < 0 ? 1 : r.differing / r.total };
}

module.exports = { names, size, served, measure };
