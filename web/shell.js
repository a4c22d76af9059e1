// The page's shell around a program on the toolkit (compiled from C++,
// web/run.cpp or the painter's web/main.cpp): the canvas's size and its
// drawing buffer (ratio.js), keys with the desktop's codes, the pointer as
// the mouse (its buttons and wheel; touch too), PNG downloads, full screen,
// one message for a failure, and window.vuxStatus. A page puts its own
// extras on top through the hooks of window.zkShell. Messages are
// messages.js's.
'use strict';

window.vuxStatus = Object.assign(window.vuxStatus || {}, { frames: 0, error: '', firstFrameMs: 0 });

window.zkShell = (() => {
  const canvas = document.getElementById('canvas');
  let started = false;
  let lastStderr = '';
  // The canvas's size in CSS pixels; its buffer is that times the ratio.
  let cssW = 0, cssH = 0;
  let pointerX = 0, pointerY = 0;

  // ?frames=N (1 to 100000): the sketch paints N frames on the offscreen
  // clock, as --frames does, one an animation frame, then stops; the
  // canvas keeps the last.
  const framesParam = new URLSearchParams(location.search).get('frames') || '';
  const framesAsked = /^\d+$/.test(framesParam) && +framesParam >= 1 && +framesParam <= 100000
    ? +framesParam : 0;

  const shell = {
    canvas,
    framesAsked,
    name: 'the sketch',       // what a failure message names
    // The canvas's CSS size: [w, h]; see frameAsked.
    canvasSize: () => askedSize(),
    // A key the page takes before the program: true when taken.
    takesKey: () => false,
    onFrame: () => {},        // after each frame, with the frames painted
    onRefit: () => {},        // after the canvas took a new size
    get started() { return started; },
    set started(on) { started = on; },
    get cssWidth() { return cssW; },
    get cssHeight() { return cssH; },
    get pointerX() { return pointerX; },
    get pointerY() { return pointerY; },
    set lastStderr(text) { lastStderr = text; },
    get lastStderr() { return lastStderr; },
  };

  // The frame the program asks for (null: the page's whole window): the
  // canvas has its size, shrunk to fit the window, and fills the window in
  // full screen.
  let asked = null;
  function askedSize() {
    const ww = Math.max(1, window.innerWidth), wh = Math.max(1, window.innerHeight);
    if (!asked || document.fullscreenElement) return [ww, wh];
    const scale = Math.min(1, ww / asked[0], wh / asked[1]);
    return [Math.max(1, Math.round(asked[0] * scale)), Math.max(1, Math.round(asked[1] * scale))];
  }

  // --- what the program calls (web/page.cpp)

  shell.frameAsked = (w, h, fill) => { asked = fill ? null : [w, h]; };

  shell.showMessage = (text) => showMessage(text);

  shell.framePainted = (frames) => {
    if (!vuxStatus.frames) {
      vuxStatus.firstFrameMs = Math.round(performance.now());
      if (typeof hideLoading === 'function') hideLoading();
    }
    vuxStatus.frames = frames;
    vuxRatio.framePainted(performance.now());
    shell.onFrame(frames);
  };

  // Offers bytes as a download named name; a page may put its own
  // download in between (shell.download), which ends in shell.offer.
  shell.offer = (name, type, bytes) => {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type }));
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  };
  shell.download = shell.offer;

  shell.toggleFullScreen = () => {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen().catch(() => {});
  };

  shell.showPointer = (shown) => { canvas.style.cursor = shown ? '' : 'none'; };

  // A failure inside the program stops it with one message.
  shell.call = (fn) => {
    try {
      fn();
    } catch (err) {
      started = false;
      showMessage(shell.name + ' stopped: ' + (lastStderr || err.message || err));
    }
  };

  // --- keys: the codes the desktop's window gives

  const kChars = { Backspace: 8, Tab: 9, Enter: 13, Escape: 27, Delete: 127 };
  const kSpecials = { F1: 1, F2: 2, F3: 3, F4: 4, F5: 5, F6: 6, F7: 7, F8: 8, F9: 9, F10: 10,
    F11: 11, F12: 12, ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103, PageUp: 104,
    PageDown: 105, Home: 106, End: 107, Insert: 108, NumLock: 109 };
  const kModifierKeys = { ShiftLeft: 112, ShiftRight: 113, ControlLeft: 114, ControlRight: 115,
    AltLeft: 116, AltRight: 117 };

  // [key, special] for a keyboard event, or null for one the program never gets.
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

  // Keys the browser keeps: reloading, closing, its developer tools.
  const browserKeeps = (e) => e.key === 'F5' ||
    (e.ctrlKey && /^[rwtnRWTN]$/.test(e.key)) || (e.ctrlKey && e.shiftKey && /^[iIjJ]$/.test(e.key));

  // Keys belong to a focused button or dialog, not to the program.
  const onControl = (el) => !!el && el !== canvas &&
    !!el.closest('button, a, input, select, textarea, [role=dialog]');

  // A key as the keyboard sends it (the page's own buttons send them too).
  shell.key = (down, code, special, mods) => {
    if (started) shell.call(() => Module._zk_key(down ? 1 : 0, code, special, mods, pointerX, pointerY));
  };

  // Esc cannot end the page as it ends the desktop's program: it enters
  // and leaves full screen.
  function onKey(e, down) {
    if (!started || browserKeeps(e)) return;
    if (shell.takesKey(e, down)) return;
    if (onControl(document.activeElement)) return;
    if (e.key === 'Escape') {
      e.preventDefault();
      if (down && !e.repeat) shell.toggleFullScreen();
      return;
    }
    const code = keyCode(e);
    if (!code) return;
    e.preventDefault();
    shell.key(down, code[0], code[1], modifiers(e));
  }

  // --- the pointer as the mouse

  // The frame pixel under the pointer: the frame may be fitted into the
  // canvas at another size.
  function position(e) {
    const r = canvas.getBoundingClientRect();
    pointerX = Module._zk_frame_x((e.clientX - r.left) * cssW / r.width);
    pointerY = Module._zk_frame_y((e.clientY - r.top) * cssH / r.height);
  }

  // One pointer is the mouse at a time: a second finger is ignored until
  // the first is lifted.
  let activePointer = null, activeButton = 0;

  function onPointerDown(e) {
    if (!started || activePointer !== null) return;
    e.preventDefault();
    canvas.focus();
    activePointer = e.pointerId;
    activeButton = e.button >= 0 && e.button <= 2 ? e.button : 0;
    canvas.setPointerCapture(e.pointerId);
    position(e);
    shell.call(() => Module._zk_button(activeButton, 0, pointerX, pointerY));
  }

  function onPointerMove(e) {
    if (!started) return;
    if (activePointer === e.pointerId) {
      position(e);
      shell.call(() => Module._zk_motion(pointerX, pointerY, 1));
    } else if (activePointer === null && e.pointerType === 'mouse') {
      position(e);
      shell.call(() => Module._zk_motion(pointerX, pointerY, 0));
    }
  }

  function onPointerUp(e) {
    if (!started || activePointer !== e.pointerId) return;
    position(e);
    activePointer = null;
    shell.call(() => Module._zk_button(activeButton, 1, pointerX, pointerY));
  }

  // The wheel's steps are buttons 3 to 6, pressed and released, as GLUT
  // gives them.
  function onWheel(e) {
    if (!started) return;
    e.preventDefault();
    position(e);
    const button = e.deltaY < 0 ? 3 : e.deltaY > 0 ? 4 : e.deltaX < 0 ? 5 : e.deltaX > 0 ? 6 : 0;
    if (!button) return;
    shell.call(() => { Module._zk_button(button, 0, pointerX, pointerY);
                       Module._zk_button(button, 1, pointerX, pointerY); });
  }

  // --- the canvas's size

  // Sizes the canvas as canvasSize() asks; false when nothing changed.
  shell.fitCanvas = () => {
    const [w, h] = shell.canvasSize();
    const [bw, bh] = vuxRatio.buffer(w, h);
    if (cssW === w && cssH === h && canvas.width === bw && canvas.height === bh) return false;
    cssW = w;
    cssH = h;
    canvas.width = bw;
    canvas.height = bh;
    shell.onRefit();
    return true;
  };

  function refitCanvas() {
    if (started && shell.fitCanvas())
      shell.call(() => Module._zk_canvas(cssW, cssH, canvas.width, canvas.height));
  }

  // The program runs: input goes to it and the canvas follows the window.
  shell.begin = () => {
    started = true;
    if (framesAsked) {
      const step = () => shell.call(() => {
        if (Module._zk_frame() === 0 && vuxStatus.frames < framesAsked) requestAnimationFrame(step);
      });
      requestAnimationFrame(step);
    }
    canvas.focus();
    window.addEventListener('resize', refitCanvas);
    new ResizeObserver(refitCanvas).observe(canvas);
    vuxRatio.onChange = refitCanvas;
  };

  // The Module fields that report the program's failures on the page.
  shell.moduleHooks = () => ({
    canvas,
    print: (t) => console.log(t),
    printErr: (t) => { console.warn(t); lastStderr = t; },
    onAbort: (what) => { started = false; showMessage(shell.name + ' stopped: ' + (lastStderr || what)); },
    onExit: (status) => {
      started = false;
      if (status) showMessage(shell.name + ' stopped: ' + (lastStderr || 'status ' + status));
    },
  });

  document.addEventListener('keydown', (e) => onKey(e, true));
  document.addEventListener('keyup', (e) => onKey(e, false));
  canvas.addEventListener('pointerdown', onPointerDown);
  canvas.addEventListener('pointermove', onPointerMove);
  canvas.addEventListener('pointerup', onPointerUp);
  canvas.addEventListener('pointercancel', onPointerUp);
  canvas.addEventListener('wheel', onWheel, { passive: false });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  return shell;
})();
