// The recording a page replays first: named in the address (?replay=URL,
// ?journal=ID of a kept session, ?journal=dropped for a file dropped on
// the page), checked against the page's limits before anything is painted,
// its progress shown while it paints with a button that stops it.
'use strict';

// The largest recording replayed: 16 MiB, 200,000 frames (close to two
// hours of painting at the painter's 30 ms a frame). Past either the page
// says so and paints on without it.
const kMaxRecordingBytes = 16 << 20;
const kMaxRecordingFrames = 200000;
// A replay still painting after this long shows its progress.
const kShowProgressAfterMs = 1000;

const replayState = { frames: 0, startedAt: 0, shownAt: 0, over: false, journal: false };

const limitsText = `vux replays recordings of up to ${kMaxRecordingBytes >> 20} MB and ` +
  `${kMaxRecordingFrames.toLocaleString('en')} frames`;

function megabytes(bytes) {
  return (bytes / (1 << 20)).toFixed(1) + ' MB';
}

// bytes is the size when known, or what was read before the limit stopped
// the reading.
function tooLarge(name, bytes, known = true) {
  return new Error(`${shortened(name)} is ${known ? megabytes(bytes) : 'more than ' +
    (kMaxRecordingBytes >> 20) + ' MB'}, too long to replay: ${limitsText}.`);
}

// The frames a recording runs for, or an error saying why it is not
// replayed: not a recording at all (no file contents quoted), or past the
// limits. The painter checks every line itself as it loads it.
function checkRecording(name, text) {
  if (text.length > kMaxRecordingBytes) throw tooLarge(name, text.length);
  if (!/^vux-recording \d+\r?(\n|$)/.test(text.slice(0, 32)))
    throw new Error(`${shortened(name)} is not a vux recording: it does not start with "vux-recording 1".`);
  let last = -1;
  const lines = /^[ \t]*(\d+)[ \t]/gm;
  for (let m; (m = lines.exec(text));) last = Math.max(last, Number(m[1]));
  if (last > kMaxRecordingFrames) {
    throw new Error(`${shortened(name)} runs for ${last.toLocaleString('en')} frames, too long to ` +
                    `replay: ${limitsText}.`);
  }
  return last;
}

// A stream's chunks in one Uint8Array. onBytes(total) is called after each
// chunk; what it throws cancels the stream and ends the reading.
async function readStream(reader, onBytes) {
  const chunks = [];
  let bytes = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    bytes += value.length;
    try {
      onBytes(bytes);
    } catch (e) {
      reader.cancel().catch(() => {});
      throw e;
    }
    chunks.push(value);
  }
  const all = new Uint8Array(bytes);
  let at = 0;
  for (const c of chunks) { all.set(c, at); at += c.length; }
  return all;
}

// A response's body as text, refused past the size limit without reading
// the rest.
async function readLimited(response, name) {
  const declared = Number(response.headers.get('Content-Length'));
  if (declared > kMaxRecordingBytes) throw tooLarge(name, declared);
  if (!response.body) return response.text();
  const all = await readStream(response.body.getReader(), (bytes) => {
    if (bytes > kMaxRecordingBytes) throw tooLarge(name, bytes, false);
  });
  return new TextDecoder().decode(all);
}

// Fetches ?replay=given: only http(s) addresses, and one message for what
// a browser reports only as "Failed to fetch".
async function fetchRecording(given) {
  const shown = shortened(given);
  let url;
  try { url = new URL(given, location.href); } catch (e) { url = null; }
  if (!url || (url.protocol !== 'http:' && url.protocol !== 'https:')) {
    throw new Error(`The recording ${shown} cannot be read from this page: it reads recordings ` +
                    'from http and https addresses only.');
  }
  let response;
  try {
    response = await fetch(url.href);
  } catch (e) {
    throw new Error(`The recording ${shown} cannot be read from this page: ` +
      (url.origin === location.origin ? 'its server cannot be reached.'
        : 'it is on another site that does not allow this page to read it, or that cannot be reached.'));
  }
  if (!response.ok) throw new Error(`The recording ${shown} cannot be read: its server answered HTTP ${response.status}.`);
  return readLimited(response, given);
}

const nothingToReplay = (why) => new Error('There is nothing to replay: ' + why);

// The recording to replay first (a link's, link.js, ahead of the query's):
// { name, given, text, frames } or null for none; rejects with the message
// to show.
async function recordingToReplay() {
  if (linkData() !== null) return recordingFromLink();
  if (params.has('replay')) {
    const given = params.get('replay');
    if (!given) throw nothingToReplay('the address\'s "replay=" names no recording.');
    const text = await fetchRecording(given);
    const name = decodeURIComponent(given.split(/[?#]/)[0].split('/').pop() || '') || 'recording.txt';
    return { name, given, text, frames: checkRecording(given, text) };
  }
  if (!params.has('journal')) return null;
  const id = params.get('journal');
  replayState.journal = true;
  if (!id) throw nothingToReplay('the address\'s "journal=" names no kept painting.');
  if (id === 'dropped') {
    const dropped = await lastDropped().catch(() => null);
    if (!dropped) throw nothingToReplay('no file has been dropped on this page.');
    return { name: dropped.name, given: dropped.name, text: dropped.text,
             frames: checkRecording(dropped.name, dropped.text) };
  }
  const kept = await keptSession(id);
  if (!kept) throw nothingToReplay(`no painting named ${shortened(id)} is kept in this browser.`);
  return { name: id + '.txt', given: id, text: kept.text, frames: checkRecording(id, kept.text) };
}

// A file dropped on the page: checked as an address's recording, kept in
// IndexedDB, then replayed by a page of its own.
function replayDropped(file) {
  if (file.size > kMaxRecordingBytes) return Promise.reject(tooLarge(file.name, file.size));
  return file.text().then((text) => {
    checkRecording(file.name, text);
    saveJournalNow();
    return keepDropped(file.name, text).catch((err) => {
      throw new Error(`${shortened(file.name)} cannot be replayed: the browser does not let this page ` +
                      `keep it for the replay (${err && err.name || 'refused'}).`);
    });
  }).then(() => { location.search = '?journal=dropped'; });
}

// --- the replay painting

function startReplayProgress(recording) {
  replayState.frames = recording.frames;
  replayState.startedAt = performance.now();
  document.getElementById('replay-stop').onclick = () => {
    if (!replayState.over) call(() => Module._vux_stop_replay());
  };
}

// Each frame painted: the progress, once the replay has taken a while.
function replayFramePainted(frames, done) {
  if (!replayState.startedAt || replayState.over) return;
  const panel = document.getElementById('replay');
  if (done) {
    replayState.over = true;
    panel.hidden = true;
    replayEnded();
    return;
  }
  const now = performance.now();
  if (now - replayState.startedAt < kShowProgressAfterMs || now - replayState.shownAt < 200) return;
  replayState.shownAt = now;
  const all = Math.max(replayState.frames, frames);
  document.getElementById('replay-text').textContent =
    `Replaying: ${frames.toLocaleString('en')} of ${all.toLocaleString('en')} frames`;
  panel.hidden = false;
}

// A kept painting or dropped file replayed is now this session's painting,
// which goes on growing: a reload replays this session, not the old one.
function replayEnded() {
  if (!replayState.journal || !painted(session.text)) return;
  saveJournalNow();
  history.replaceState(history.state, '', '?journal=' + encodeURIComponent(session.id));
}
