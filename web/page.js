// The page around the painter (painter.js, compiled from C++) on the shell
// every program on the toolkit has in the page (shell.js: the canvas, keys,
// pointer, downloads): checks that it can run, loads it (loader.js) with the
// recording named in the address (replay.js), keeps every session's journal
// (journal.js), and shows the help and the offer of the last painting.
// Messages are messages.js's.
'use strict';

window.vuxStatus = { frames: 0, replayDone: false, error: '', notice: '', firstFrameMs: 0, bench: '',
                     share: '', shareLink: '' };

const canvas = document.getElementById('canvas');
const params = new URLSearchParams(location.search);
const $ = (id) => document.getElementById(id);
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

// --- what the painter calls (web/main.cpp) beside the shell's calls

window.vuxPage = {
  showMessage,
  // After each frame (zkShell.framePainted): replayDone once a replay from
  // the address has painted its last event.
  framePainted(frames, replayDone) {
    if (benchFrames && frames === 3) setTimeout(runBench, 0);
    replayFramePainted(frames, replayDone);
    if (replayDone) vuxStatus.replayDone = true;
  },
  journal(lines) { session.text += lines; journalDirty = true; },
  download: zkShell.offer,
  toggleFullScreen: () => zkShell.toggleFullScreen(),
};

// --- the shell's hooks: the painter's size, the help's keys

zkShell.name = 'vux';
zkShell.download = (name, type, bytes) => vuxPage.download(name, type, bytes);
const download = zkShell.offer;
zkShell.onFrame = (frames) => vuxPage.framePainted(frames, Module._vux_replay_painted() !== 0);
// The benchmark paints vuxbench's 1440x900, whatever the window's size.
if (benchFrames) zkShell.canvasSize = () => [1440, 900];
zkShell.onRefit = () => { $('help-ratio').textContent = vuxRatio.describe(); };

// Keys for the help: Esc closes it wherever the focus is; h and ? show it.
zkShell.takesKey = (e, down) => {
  if (e.key === 'Escape' && !$('help').hidden) {
    e.preventDefault();
    if (down) { toggleHelp(false); canvas.focus(); }
    return true;
  }
  if (onControl(document.activeElement)) return false;
  if (!e.ctrlKey && !e.altKey && (e.key === 'h' || e.key === '?')) {
    e.preventDefault();
    if (down && !e.repeat) toggleHelp();
    return true;
  }
  return false;
};

const onControl = (el) => !!el && el !== canvas && !!el.closest('button, a, input, select, textarea, [role=dialog]');
const call = (fn) => zkShell.call(fn);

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
  get started() { return zkShell.started; },
  key: zkShell.key,
  toggleHelp,
};

// --- the benchmark: its lines in vuxStatus.bench and on the page

// One frame of the benchmark an animation frame, so the tab stays
// responsive; the page takes no input meanwhile.
function runBench() {
  call(() => {
    zkShell.started = false;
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
      zkShell.started = true;
    });
    requestAnimationFrame(step);
  });
}

// --- start

function start(recording) {
  zkShell.fitCanvas();
  let path = '';
  if (recording) {
    FS.mkdirTree('/recordings');
    path = '/recordings/' + recording.name.replace(/[^\w.-]/g, '_');
    FS.writeFile(path, recording.text);
    userNames.set(path, recording.given);
  }
  if (Module.ccall('vux_start', 'number', ['number', 'number', 'number', 'number', 'string'],
                   [zkShell.cssWidth, zkShell.cssHeight, canvas.width, canvas.height, path]) !== 0) return;
  if (Module._vux_replaying()) startReplayProgress(recording);
  zkShell.begin();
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
    const hooks = zkShell.moduleHooks();
    window.Module = {
      ...hooks,
      printErr: (t) => {
        hooks.printErr(t);
        // A recording cut off in its last line is replayed up to there.
        if (/ the recording is cut off /.test(t)) showMessage(t.replace(/^vux: /, ''));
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
