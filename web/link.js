// Links that hold a painting: the session's recording in the address's
// fragment (index.html#r=DATA), DATA its bytes raw-deflated and written in
// base64url. The fragment never reaches a server; opening such a link
// replays the painting as ?replay= does, and nothing is fetched for it.
'use strict';

// Links longer than this are cut by common chat and mail programs: the
// share button offers the recording file instead.
const kMaxLinkChars = 64 * 1024;
// The most characters of DATA read back: far more than a link to share.
const kMaxLinkDataChars = 4 << 20;

const kBase64url = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';

function base64url(bytes) {
  let out = '';
  for (let i = 0; i < bytes.length; i += 3) {
    const n = Math.min(3, bytes.length - i);
    const v = bytes[i] << 16 | (n > 1 ? bytes[i + 1] << 8 : 0) | (n > 2 ? bytes[i + 2] : 0);
    for (let k = 0; k <= n; k++) out += kBase64url[v >> (18 - 6 * k) & 63];
  }
  return out;
}

// The bytes, or null for a character outside the alphabet or a length no
// encoding gives.
function unbase64url(text) {
  if (text.length % 4 === 1) return null;
  const out = new Uint8Array(Math.floor(text.length * 3 / 4));
  let v = 0, bits = 0, at = 0;
  for (let i = 0; i < text.length; i++) {
    const d = kBase64url.indexOf(text[i]);
    if (d < 0) return null;
    v = (v << 6 | d) & 0xffffff;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out[at++] = v >> bits & 0xff;
    }
  }
  return out;
}

// The compact text a link holds (vux --link writes the same): "vux-link 1",
// then a line for each line of the recording, which comes back byte for
// byte: an event whose frame is plain decimal becomes the difference from
// the last event's frame, then "m" or "p" and the position's difference
// from the last move's for a move (motion, passive) in plain numbers, else
// the rest of its line as it was; any other line is "=" and the line.
// Numbers of up to nine digits are taken, so every sum is exact.
const kCompactHeader = 'vux-link 1\n';
const kMaxLinkNumber = 999999999;
const kPlain = '(0|[1-9]\\d{0,8})';
const kPlainSigned = '(0|-?[1-9]\\d{0,8})';
const eventLine = new RegExp(`^${kPlain}( .*)$`, 's');
const moveRest = new RegExp(`^ (motion|passive) ${kPlainSigned} ${kPlainSigned}$`);

function compact(text) {
  let frame = 0, x = 0, y = 0;
  return kCompactHeader + text.split('\n').map((line) => {
    const e = eventLine.exec(line);
    if (!e) return '=' + line;
    const f = Number(e[1]);
    const d = String(f - frame);
    frame = f;
    const m = moveRest.exec(e[2]);
    if (!m) return d + e[2];
    const [nx, ny] = [Number(m[2]), Number(m[3])];
    const out = `${d}${m[1][0]}${nx - x},${ny - y}`;
    [x, y] = [nx, ny];
    return out;
  }).join('\n');
}

const compactEvent = /^(-?\d{1,10})( .*|[mp](-?\d{1,10}),(-?\d{1,10}))$/s;

// The recording back from a compact text (after its header), or null for
// a text no link holds; past `limit` characters throws tooLong().
function expand(text, limit, tooLong) {
  let frame = 0, x = 0, y = 0, size = 0;
  const inRange = (v) => v >= -kMaxLinkNumber && v <= kMaxLinkNumber;
  const out = [];
  for (const line of text.split('\n')) {
    let back;
    if (line[0] === '=') {
      back = line.slice(1);
    } else {
      const e = compactEvent.exec(line);
      if (!e) return null;
      const f = frame + Number(e[1]);
      if (f < 0 || f > kMaxLinkNumber) return null;
      frame = f;
      if (e[2][0] === ' ') {
        back = f + e[2];
      } else {
        x += Number(e[3]);
        y += Number(e[4]);
        if (!inRange(x) || !inRange(y)) return null;
        back = `${f} ${e[2][0] === 'm' ? 'motion' : 'passive'} ${x} ${y}`;
      }
    }
    size += back.length + 1;
    if (size > limit + 1) throw tooLong();
    out.push(back);
  }
  return out.join('\n');
}

// The link to this page that holds the recording's text.
async function linkFor(text) {
  const packed = new Blob([compact(text)]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  const bytes = new Uint8Array(await new Response(packed).arrayBuffer());
  return location.origin + location.pathname + '#r=' + base64url(bytes);
}

// DATA of an address's "#r=DATA", or null for an address without one.
function linkData() {
  return location.hash.startsWith('#r=') ? location.hash.slice(3) : null;
}

const brokenLink = (why) => new Error("This link's painting cannot be read: " + why +
                                      ' The page paints on without it.');

// The recording a link's DATA holds; rejects with the one message to show.
async function recordingOfLinkData(data) {
  if (!data) throw brokenLink('the address\'s "#r=" holds nothing.');
  if (data.length > kMaxLinkDataChars) throw brokenLink(`it is longer than ${kMaxLinkDataChars >> 20} MB.`);
  const bytes = unbase64url(data);
  if (!bytes) throw brokenLink('it has characters or a length no link has (it may be cut off or changed).');
  const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  let unpacked;
  try {
    unpacked = await readStream(reader, (size) => {
      if (size > kMaxRecordingBytes)
        throw brokenLink(`it unpacks to more than the ${kMaxRecordingBytes >> 20} MB of the longest recording.`);
    });
  } catch (err) {
    if (err.message.startsWith("This link's")) throw err;
    throw brokenLink('its data does not unpack to a recording (the link may be cut off or changed).');
  }
  const tooLong = () => brokenLink(`it unpacks to more than the ${kMaxRecordingBytes >> 20} MB of the longest recording.`);
  const inflated = new TextDecoder().decode(unpacked);
  // A link of the recording's own text is read as well as a compact one.
  if (!inflated.startsWith(kCompactHeader)) return inflated;
  const text = expand(inflated.slice(kCompactHeader.length), kMaxRecordingBytes, tooLong);
  if (text === null) throw brokenLink('its data does not unpack to a recording (the link may be cut off or changed).');
  return text;
}

// The recording the address's link holds, as recordingToReplay gives it;
// rejects with the one message to show.
async function recordingFromLink() {
  const text = await recordingOfLinkData(linkData());
  const given = 'the link';
  return { name: 'link.txt', given, text, frames: checkRecording(given, text) };
}

// A link pasted into the address of an open page changes only its
// fragment: the page starts again to replay it.
window.addEventListener('hashchange', () => {
  if (linkData() !== null) location.reload();
});
