// A video of this session: its recording replayed by a second painter in a
// hidden frame of this page (index.html?video), one frame a call as fast as
// the page can paint, each frame encoded with WebCodecs at 30 frames a
// second, one frame of the recording a frame of the video, as the
// desktop's --video makes it: MP4 (H.264) where the browser encodes it,
// else WebM (VP9 or VP8). The muxer scripts (from the npm registry, copied
// in by the build) are loaded when the first video is made.
'use strict';

const kVideoFps = 30;
const kKeyFrameEvery = 2 * kVideoFps;
// Bits a pixel a frame, about 4 Mbit/s at 720p and 9 at 1080p, and at
// least 1 Mbit/s: the painting's thin lines and bright edges want them.
const kBitsPerPixel = 0.15;
const kMinBitrate = 1e6;

// --- the hidden painter: the page opened with ?video (page.js's
// videoPainter), its painter loaded but not started

window.vuxVideoPainter = videoPainter ? {
  ready: false,
  canvas,
  // Starts the replay of text at w x h; the number of frames, 0 when it
  // cannot be made (vuxStatus.error says why).
  start(text, w, h) {
    canvas.width = w;
    canvas.height = h;
    FS.mkdirTree('/recordings');
    FS.writeFile('/recordings/session.txt', text);
    userNames.set('/recordings/session.txt', "this session's recording");
    return Module.ccall('vux_start_video', 'number', ['number', 'number', 'string'],
                        [w, h, '/recordings/session.txt']);
  },
  // Paints the next frame: true, or false when it failed.
  frame() { return Module._vux_video_frame() === 0; },
} : null;

// Pictures the recording saves (its s key) are the session's, saved when
// it was painted: the hidden painter downloads none.
if (videoPainter) vuxPage.download = () => {};

// --- the page making it

const videoFormats = [
  { name: 'H.264', container: 'mp4', type: 'video/mp4', muxer: 'mp4-muxer', track: 'avc' },
  { name: 'VP9', container: 'webm', type: 'video/webm', muxer: 'webm-muxer', track: 'V_VP9',
    codec: 'vp09.00.40.08' },
  { name: 'VP8', container: 'webm', type: 'video/webm', muxer: 'webm-muxer', track: 'V_VP8',
    codec: 'vp8' },
];

// H.264's High profile at the lowest level that holds a frame of w x h
// (4.0 up to 1080p, 5.0 up to 1440p, 5.1 past it).
function avcCodec(w, h) {
  const macroblocks = Math.ceil(w / 16) * Math.ceil(h / 16);
  return 'avc1.6400' + (macroblocks <= 8192 ? '28' : macroblocks <= 22080 ? '32' : '33');
}

// The first format this browser encodes at w x h: { format, config }, or
// null.
async function videoFormat(w, h) {
  if (typeof VideoEncoder === 'undefined') return null;
  const base = { width: w, height: h, framerate: kVideoFps,
                 bitrate: Math.max(kMinBitrate, Math.round(w * h * kVideoFps * kBitsPerPixel)) };
  for (const format of videoFormats) {
    const config = format.container === 'mp4'
      ? { ...base, codec: avcCodec(w, h), avc: { format: 'avc' } } : { ...base, codec: format.codec };
    try {
      if ((await VideoEncoder.isConfigSupported(config)).supported) return { format, config };
    } catch (e) { /* a codec this browser does not know */ }
  }
  return null;
}

const evenSide = (n) => Math.max(2, n - (n % 2));

// The video's size for a choice of the help's list: the canvas's (even
// sides, as the encoders want), or 720 or 1080 lines, turned as the canvas.
function videoSize(choice) {
  const lines = { '720p': 720, '1080p': 1080 }[choice];
  const w = zkShell.cssWidth, h = zkShell.cssHeight;
  if (!lines) return [evenSide(w), evenSide(h)];
  const wide = Math.round(lines * 16 / 9);
  return h > w ? [lines, wide] : [wide, lines];
}

const loadedScripts = {};

function loadScript(name) {
  if (!loadedScripts[name]) {
    loadedScripts[name] = new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = name + '.js';
      s.onload = resolve;
      s.onerror = () => { delete loadedScripts[name]; reject(new Error(`${name}.js could not be loaded`)); };
      document.head.appendChild(s);
    });
  }
  return loadedScripts[name];
}

function newMuxer(format, w, h) {
  const lib = format.container === 'mp4' ? window.Mp4Muxer : window.WebMMuxer;
  const options = { target: new lib.ArrayBufferTarget(),
                    video: { codec: format.track, width: w, height: h, frameRate: kVideoFps } };
  if (format.container === 'mp4') options.fastStart = 'in-memory';
  return new lib.Muxer(options);
}

// The hidden frame with its painter loaded: resolves to the frame, rejects
// with what kept it from loading; gives up when the video is cancelled.
function openVideoPainter(job) {
  const frame = document.createElement('iframe');
  frame.src = new URL('?video', location.href).href;
  frame.title = 'vux painting the video';
  frame.tabIndex = -1;
  frame.setAttribute('aria-hidden', 'true');
  frame.style.cssText = 'position: fixed; left: -10000px; top: 0; width: 64px; height: 64px; ' +
    'border: 0; visibility: hidden';
  document.body.appendChild(frame);
  job.frame = frame;
  return new Promise((resolve, reject) => {
    const poll = setInterval(() => {
      const w = frame.contentWindow;
      const error = w && w.vuxStatus && w.vuxStatus.error;
      if (!job.cancelled && !error && !(w && w.vuxVideoPainter && w.vuxVideoPainter.ready)) return;
      clearInterval(poll);
      if (error) reject(new Error(error));
      else resolve(frame);
    }, 50);
  });
}

// Gives the page a turn without the 4 ms that nested timers wait; every
// kPaintTurnMs a whole one, through an animation frame, so that clicks
// (the cancel button) and the page's own painting get theirs.
const kPaintTurnMs = 40;
let lastPaintTurn = 0;

function yieldToPage() {
  if (performance.now() - lastPaintTurn > kPaintTurnMs) {
    return new Promise((resolve) => requestAnimationFrame(() => setTimeout(() => {
      lastPaintTurn = performance.now();
      resolve();
    }, 0)));
  }
  return new Promise((resolve) => {
    const c = new MessageChannel();
    c.port1.onmessage = resolve;
    c.port2.postMessage(0);
  });
}

function showVideoProgress(text) {
  $('video-text').textContent = text;
  $('video').hidden = !text;
}

let videoJob = null;

function megabytesText(bytes) {
  return (bytes / 1e6).toFixed(1) + ' MB';
}

// Makes the video at the size chosen and offers it as a download; the
// page paints on meanwhile. vuxStatus.video then describes it.
async function makeVideo(choice) {
  if (videoJob) return;
  const text = session.text;
  if (!painted(text)) {
    showMessage('There is nothing to make a video of yet: paint something first.');
    return;
  }
  const [w, h] = videoSize(choice);
  const job = videoJob = { cancelled: false, frame: null, encoder: null };
  const startedAt = performance.now();
  // The help steps aside for the progress and its cancel button.
  toggleHelp(false);
  showVideoProgress('Making a video: starting');
  try {
    const chosen = await videoFormat(w, h);
    if (!chosen) {
      throw new Error(`this browser has no video encoder for MP4 or WebM at ${w}x${h} ` +
                      '(the page makes videos with WebCodecs).');
    }
    const { format, config } = chosen;
    await loadScript(format.muxer);
    await openVideoPainter(job);
    if (job.cancelled) return;
    const painter = job.frame.contentWindow.vuxVideoPainter;
    const frames = painter.start(text, w, h);
    if (!frames) throw new Error(job.frame.contentWindow.vuxStatus.error);
    const muxer = newMuxer(format, w, h);
    let failure = null;
    const encoder = job.encoder = new VideoEncoder({
      output: (chunk, meta) => muxer.addVideoChunk(chunk, meta),
      error: (e) => { failure = failure || e; },
    });
    encoder.configure(config);
    let shownAt = 0;
    for (let i = 0; i < frames && !job.cancelled; i++) {
      if (!painter.frame()) throw new Error(job.frame.contentWindow.vuxStatus.error);
      const picture = new VideoFrame(painter.canvas, { timestamp: Math.round(i * 1e6 / kVideoFps),
                                                       duration: Math.round(1e6 / kVideoFps) });
      encoder.encode(picture, { keyFrame: i % kKeyFrameEvery === 0 });
      picture.close();
      while (encoder.encodeQueueSize > 4 && !failure) await new Promise((r) => setTimeout(r, 2));
      if (failure) throw failure;
      const now = performance.now();
      if (now - shownAt > 100) {
        shownAt = now;
        showVideoProgress(`Making a video: ${(i + 1).toLocaleString('en')} of ` +
                          `${frames.toLocaleString('en')} frames`);
      }
      await yieldToPage();
    }
    if (job.cancelled) return;
    await encoder.flush();
    if (failure) throw failure;
    muxer.finalize();
    const bytes = muxer.target.buffer;
    const name = `${session.id}.${format.container}`;
    vuxPage.download(name, format.type, bytes);
    vuxStatus.video = { name, frames, width: w, height: h, codec: config.codec, encoder: format.name,
                        bytes: bytes.byteLength, ms: Math.round(performance.now() - startedAt) };
    showNotice(`The video ${name} is made: ${w}x${h}, ${(frames / kVideoFps).toFixed(1)} s at ` +
               `${kVideoFps} frames a second, ${megabytesText(bytes.byteLength)} (${format.name}).`);
  } catch (err) {
    if (!job.cancelled) showMessage('The video could not be made: ' + ((err && err.message) || err));
  } finally {
    if (job.encoder && job.encoder.state !== 'closed') job.encoder.close();
    if (job.frame) job.frame.remove();
    showVideoProgress('');
    videoJob = null;
  }
}

function cancelVideo() {
  if (videoJob) videoJob.cancelled = true;
}

if (!videoPainter) {
  $('make-video').onclick = () => makeVideo($('video-size').value);
  $('video-cancel').onclick = cancelVideo;
}
