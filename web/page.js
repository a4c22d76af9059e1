// The page around the painter (painter.js, compiled from C++): checks that
// it can run, loads it (loader.js) with the recording named in the address
// (replay.js), hands the canvas's size, keys and pointer to it, keeps every
// session's journal (journal.js), and shows the help and the offer of the
// last painting. Messages are messages.js's.
'use strict';

window.vuxStatus = { frames: 0, replayDone: false, error: '', notice: '', firstFrameMs: 0, bench: '',
                     share: '', shareLink: '' };

const canvas = document.getElementById('canvas');
const params = new URLSearchParams(location.search);
const $ = (id) => document.getElementById(id);
let started = false;
let lastStderr = '';
// ?bench=N: the benchmark page (web/bench.cpp), N frames a run, 1 to
// kMaxBenchFrames (30 when no number is given); benchError says why
// another value is not taken.
const kMaxBenchFrames = 1000;
const benchAsked = params.has('bench') ? params.get('bench').trim() : null;
const benchFrames = benchAsked === null ? 0 : benchAsked === '' ? 30
  : /^\d+$/.test(benchAsked) && +benchAsked >= 1 && +benchAsked <= kMaxBenchFrames ? +benchAsked : 0;
// ?video in a frame of the page: the hidden painter a video of the page
// that holds it is made with (video.js); it takes no input and keeps no
// journal. Opened on its own, the page is the page.
const videoPainter = params.has('video') && window.parent !== window;
const benchError = benchAsked !== null && !benchFrames
  ? `The benchmark takes a number of frames from 1 to ${kMaxBenchFrames} ("bench=30"), not "${shortened(benchAsked)}".`
  : '';

function download(name, type, bytes) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type }));
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

// --- what the painter calls (web/page.cpp)

window.vuxPage = {
  showMessage,
  framePainted(frames, replayDone) {
    if (!vuxStatus.frames) {
      vuxStatus.firstFrameMs = Math.round(performance.now());
      hideLoading();
    }
    vuxStatus.frames = frames;
    if (benchFrames && frames === 3) setTimeout(runBench, 0);
    replayFramePainted(frames, replayDone);
    if (replayDone) vuxStatus.replayDone = true;
    vuxRatio.framePainted(performance.now());
  },
  journal(lines) { session.text += lines; journalDirty = true; },
  download,
  toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen().catch(() => {});
  },
  showPointer(shown) { canvas.style.cursor = shown ? '' : 'none'; },
};

// --- input: the codes the desktop's window gives

const kChars = { Backspace: 8, Tab: 9, Enter: 13, Escape: 27, Delete: 127 };
const kSpecials = { F1: 1, F2: 2, F3: 3, F4: 4, F5: 5, F6: 6, F7: 7, F8: 8, F9: 9, F10: 10,
  F11: 11, F12: 12, ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103, PageUp: 104,
  PageDown: 105, Home: 106, End: 107, Insert: 108, NumLock: 109 };
const kModifierKeys = { ShiftLeft: 112, ShiftRight: 113, ControlLeft: 114, ControlRight: 115,
  AltLeft: 116, AltRight: 117 };

// [key, special] for a keyboard event, or null for one the painter never gets.
function keyCode(e) {
  if (e.key in kChars) return [kChars[e.key], 0];
  if (e.code in kModifierKeys) return [kModifierKeys[e.code], 1];
  if (e.key in kSpecials) return [kSpecials[e.key], 1];
  if (e.key.length !== 1) return null;
  let c = e.key.charCodeAt(0);
  if (c > 255) return null;
  // Ctrl with a letter gives its control character (Ctrl+Z is 26).
  const lower = e.key.toLowerCase();
  if (e.ctrlKey && lower >= 'a' && lower <= 'z') c = lower.charCodeAt(0) - 96;
  return [c, 0];
}

const modifiers = (e) => (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
let pointerX = 0, pointerY = 0;

// Keys the browser keeps: reloading, closing, its developer tools.
const browserKeeps = (e) => e.key === 'F5' ||
  (e.ctrlKey && /^[rwtnRWTN]$/.test(e.key)) || (e.ctrlKey && e.shiftKey && /^[iIjJ]$/.test(e.key));

// Keys belong to a focused button or dialog, not to the painter; Esc
// closes the help wherever the focus is.
const onControl = (el) => !!el && el !== canvas && !!el.closest('button, a, input, select, textarea, [role=dialog]');

function onKey(e, down) {
  if (!started || browserKeeps(e)) return;
  if (e.key === 'Escape' && !$('help').hidden) {
    e.preventDefault();
    if (down) { toggleHelp(false); canvas.focus(); }
    return;
  }
  if (onControl(document.activeElement)) return;
  if (!e.ctrlKey && !e.altKey && (e.key === 'h' || e.key === '?')) {
    e.preventDefault();
    if (down && !e.repeat) toggleHelp();
    return;
  }
  if (e.key === 'Escape') {
    e.preventDefault();
    if (down && !e.repeat) vuxPage.toggleFullScreen();
    return;
  }
  const code = keyCode(e);
  if (!code) return;
  e.preventDefault();
  call(() => Module._vux_key(down ? 1 : 0, code[0], code[1], modifiers(e), pointerX, pointerY));
}

// The frame pixel under the pointer: the painter's frame may be fitted into
// the canvas at another size.
function position(e) {
  const r = canvas.getBoundingClientRect();
  pointerX = Module._vux_frame_x((e.clientX - r.left) * cssW / r.width);
  pointerY = Module._vux_frame_y((e.clientY - r.top) * cssH / r.height);
}

// One pointer paints at a time: a second finger is ignored until the first
// is lifted.
let activePointer = null, activeButton = 0;

function onPointerDown(e) {
  if (!started || activePointer !== null) return;
  e.preventDefault();
  canvas.focus();
  activePointer = e.pointerId;
  activeButton = e.button >= 0 && e.button <= 2 ? e.button : 0;
  canvas.setPointerCapture(e.pointerId);
  position(e);
  call(() => Module._vux_button(activeButton, 0, pointerX, pointerY));
}

function onPointerMove(e) {
  if (!started) return;
  if (activePointer === e.pointerId) {
    position(e);
    call(() => Module._vux_motion(pointerX, pointerY, 1));
  } else if (activePointer === null && e.pointerType === 'mouse') {
    position(e);
    call(() => Module._vux_motion(pointerX, pointerY, 0));
  }
}

function onPointerUp(e) {
  if (!started || activePointer !== e.pointerId) return;
  position(e);
  activePointer = null;
  call(() => Module._vux_button(activeButton, 1, pointerX, pointerY));
}

function onWheel(e) {
  if (!started) return;
  e.preventDefault();
  position(e);
  const button = e.deltaY < 0 ? 3 : e.deltaY > 0 ? 4 : e.deltaX < 0 ? 5 : e.deltaX > 0 ? 6 : 0;
  if (!button) return;
  call(() => { Module._vux_button(button, 0, pointerX, pointerY);
               Module._vux_button(button, 1, pointerX, pointerY); });
}

// The canvas's size in CSS pixels, its drawing buffer that times the pixel
// ratio (ratio.js). The benchmark paints vuxbench's 1440x900, whatever the
// window's size.
let cssW = 0, cssH = 0;

function fitCanvas() {
  const w = benchFrames ? 1440 : Math.max(1, window.innerWidth);
  const h = benchFrames ? 900 : Math.max(1, window.innerHeight);
  const [bw, bh] = vuxRatio.buffer(w, h);
  if (cssW === w && cssH === h && canvas.width === bw && canvas.height === bh) return false;
  cssW = w;
  cssH = h;
  canvas.width = bw;
  canvas.height = bh;
  $('help-ratio').textContent = vuxRatio.describe();
  return true;
}

function refitCanvas() {
  if (started && fitCanvas()) call(() => Module._vux_reshape(cssW, cssH, canvas.width, canvas.height));
}

// A failure inside the painter stops it with one message.
function call(fn) {
  try {
    fn();
  } catch (err) {
    started = false;
    showMessage('vux stopped: ' + (lastStderr || err.message || err));
  }
}

// --- help

function toggleHelp(show) {
  const help = $('help');
  help.hidden = show === undefined ? !help.hidden : !show;
}

$('help-close').onclick = () => toggleHelp(false);
$('download-recording').onclick = () => download(session.id + '.txt', 'text/plain', session.text);

// What the page's controls (toolbar.js) reach: a key sent as the keyboard
// sends it, and the help.
window.vuxInput = {
  get started() { return started; },
  key(down, code, special, mods) {
    if (started) call(() => Module._vux_key(down ? 1 : 0, code, special, mods, pointerX, pointerY));
  },
  toggleHelp,
};

// --- the benchmark: its lines in vuxStatus.bench and on the page

// One frame of the benchmark an animation frame, so the tab stays
// responsive; the page takes no input meanwhile.
function runBench() {
  call(() => {
    started = false;
    Module._vux_bench_start(benchFrames);
    const step = () => call(() => {
      if (Module._vux_bench_step()) {
        requestAnimationFrame(step);
        return;
      }
      const lines = Module.ccall('vux_bench_lines', 'string', [], []) +
        'first_frame_ms=' + vuxStatus.firstFrameMs + '\n';
      console.log(lines);
      $('bench').textContent = lines;
      $('bench').hidden = false;
      vuxStatus.bench = lines;
      started = true;
    });
    requestAnimationFrame(step);
  });
}

// --- start

function start(recording) {
  fitCanvas();
  let path = '';
  if (recording) {
    FS.mkdirTree('/recordings');
    path = '/recordings/' + recording.name.replace(/[^\w.-]/g, '_');
    FS.writeFile(path, recording.text);
    userNames.set(path, recording.given);
  }
  if (Module.ccall('vux_start', 'number', ['number', 'number', 'number', 'number', 'string'],
                   [cssW, cssH, canvas.width, canvas.height, path]) !== 0) return;
  if (Module._vux_replaying()) startReplayProgress(recording);
  started = true;
  canvas.focus();
  window.addEventListener('resize', refitCanvas);
  new ResizeObserver(refitCanvas).observe(canvas);
  vuxRatio.onChange = refitCanvas;
  setInterval(saveJournal, 500);
  const kept = rescueJournals().catch(() => {}).then(() => pruneJournals()).catch(() => {});
  if (!benchFrames) checkStorage();
  if (!params.has('replay') && !params.has('journal') && linkData() === null && !benchFrames) {
    kept.then(offerLastPainting);
    if (!localGet('vux-help-seen')) {
      localSet('vux-help-seen', '1');
      toggleHelp(true);
    }
  }
  // The worker fetches and stores the page's files again: not while the
  // first frames are painted.
  setTimeout(keepOffline, 2000);
}

document.addEventListener('keydown', (e) => onKey(e, true));
document.addEventListener('keyup', (e) => onKey(e, false));
canvas.addEventListener('pointerdown', onPointerDown);
canvas.addEventListener('pointermove', onPointerMove);
canvas.addEventListener('pointerup', onPointerUp);
canvas.addEventListener('pointercancel', onPointerUp);
canvas.addEventListener('wheel', onWheel, { passive: false });
canvas.addEventListener('contextmenu', (e) => e.preventDefault());
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') saveJournalNow();
});
window.addEventListener('pagehide', saveJournalNow);
document.addEventListener('dragover', (e) => e.preventDefault());
document.addEventListener('drop', (e) => {
  e.preventDefault();
  const file = e.dataTransfer.files[0];
  if (!file) return;
  replayDropped(file).catch((err) => showMessage(err.message));
});

// Loads the painter once the browser can run it and its files are there.
function load() {
  if (!document.createElement('canvas').getContext('webgl2')) {
    showMessage('This browser gives the page no WebGL2, which vux paints with.');
    return;
  }
  if (benchError) {
    showMessage(benchError);
    return;
  }
  const recording = videoPainter ? null
    : recordingToReplay().catch((err) => { showMessage(err.message); return null; });
  fetchPainterFiles().then((files) => {
    window.Module = {
      canvas,
      print: (t) => console.log(t),
      printErr: (t) => {
        console.warn(t);
        lastStderr = t;
        // A recording cut off in its last line is replayed up to there.
        if (/ the recording is cut off /.test(t)) showMessage(t.replace(/^vux: /, ''));
      },
      onAbort: (what) => { started = false; showMessage('vux stopped: ' + (lastStderr || what)); },
      onExit: (status) => {
        started = false;
        if (status) showMessage('vux stopped: ' + (lastStderr || 'status ' + status));
      },
      onRuntimeInitialized: () => {
        if (videoPainter) vuxVideoPainter.ready = true;
        else recording.then((r) => call(() => start(r)));
      },
    };
    runPainter(files);
  }, (err) => {
    showMessage(err.file === 'painter.data'
      ? "vux's data file painter.data could not be loaded (" + err.message +
        '): publish the whole build-web/site folder and open it over http.'
      : 'vux could not load ' + err.file + ' (' + err.message + '): publish the whole build-web/site folder.');
  });
}

load();
