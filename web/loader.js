// Loading the painter with a sign of progress: painter.js, painter.wasm
// and painter.data fetched side by side, their bytes counted against the
// sizes the build wrote into files.js, then handed to painter.js. Once the
// painter runs, the page's service worker (sw.js) keeps the page's files
// for starts with no network, and a newer build's worker takes over.
'use strict';

const kPainterFiles = ['painter.js', 'painter.wasm', 'painter.data'];

// A painter file that could not be fetched.
class MissingFile extends Error {
  constructor(file, why) {
    super(why);
    this.file = file;
  }
}

function showLoading(done, total) {
  const text = document.getElementById('loading-text');
  const bar = document.getElementById('loading-bar');
  if (!text) return;
  const mb = (n) => (n / 1e6).toFixed(1);
  if (total) {
    const part = Math.min(1, done / total);
    text.textContent = `Loading vux: ${Math.round(part * 100)}% (${mb(done)} of ${mb(total)} MB)`;
    bar.style.width = (part * 100).toFixed(1) + '%';
  } else {
    text.textContent = `Loading vux: ${mb(done)} MB`;
  }
}

function hideLoading() {
  const sign = document.getElementById('loading');
  if (sign) sign.hidden = true;
}

// The body of response, counted as it arrives.
async function readCounting(response, counted) {
  if (!response.body) {
    const all = await response.arrayBuffer();
    counted(all.byteLength);
    return all;
  }
  return (await readStream(response.body.getReader(), counted)).buffer;
}

// Resolves to { 'painter.js': ArrayBuffer, ... }; rejects with a
// MissingFile.
function fetchPainterFiles() {
  const sizes = (self.vuxFiles && self.vuxFiles.sizes) || {};
  const total = kPainterFiles.every((f) => sizes[f]) ? kPainterFiles.reduce((n, f) => n + sizes[f], 0) : 0;
  const got = {};
  const counted = () => showLoading(Object.values(got).reduce((a, b) => a + b, 0), total);
  counted();
  return Promise.all(kPainterFiles.map((f) => fetch(f).then((r) => {
    if (!r.ok) throw new MissingFile(f, 'HTTP ' + r.status);
    return readCounting(r, (n) => { got[f] = n; counted(); });
  }, (err) => { throw new MissingFile(f, err.message); }))).then((buffers) =>
    Object.fromEntries(kPainterFiles.map((f, i) => [f, buffers[i]])));
}

// Runs painter.js with the fetched wasm and data (Module as page.js made it).
function runPainter(files) {
  Module.wasmBinary = files['painter.wasm'];
  Module.getPreloadedPackage = () => files['painter.data'];
  const script = document.createElement('script');
  script.text = new TextDecoder().decode(files['painter.js']);
  document.body.appendChild(script);
}

// The service worker, once the painter's files are all loaded: registered
// (or checked for a newer build), and a newer one that has its files told
// to take over now, for the next start.
function keepOffline() {
  if (!('serviceWorker' in navigator) || benchFrames) return;
  const takeOver = (worker) => {
    if (worker && navigator.serviceWorker.controller) worker.postMessage('update');
  };
  navigator.serviceWorker.register('sw.js').then((registration) => {
    takeOver(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      if (worker) worker.addEventListener('statechange', () => { if (worker.state === 'installed') takeOver(worker); });
    });
    return registration.update();
  }).catch(() => { /* no offline start (a private window, a file: page): the page works as before */ });
}
