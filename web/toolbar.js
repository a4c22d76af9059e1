// The toolbar: a row of buttons over the canvas for touch and mouse. Each
// sends the painter the key the keyboard sends for it, through the same
// call, so a recording cannot tell a button from its key. It is page, not
// picture: saved pictures are read from the canvas. While a stroke is being
// painted it shrinks to a small handle.
'use strict';

(() => {
  const canvas = document.getElementById('canvas');
  const icon = (body) => '<svg viewBox="0 0 24 24" width="24" height="24" aria-hidden="true" ' +
    'fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">' +
    body + '</svg>';
  const kSpecial = 1, kShift = 1;
  // [label, icon, what it does, [key code, special, modifiers] or an action, the keys]
  const buttons = [
    ['New style', icon('<path d="M12 3l2.2 5.8L20 11l-5.8 2.2L12 19l-2.2-5.8L4 11l5.8-2.2z"/>'),
     'a new style, the strokes cleared', [32, 0, 0], 'space'],
    ['Undo', icon('<path d="M9 14L4 9l5-5"/><path d="M4 9h10a6 6 0 0 1 0 12h-3"/>'),
     'take back a stroke or a new style', [8, 0, 0], 'Backspace'],
    ['Redo', icon('<path d="M15 14l5-5-5-5"/><path d="M20 9H10a6 6 0 0 0 0 12h3"/>'),
     'do it again', [8, 0, kShift], 'Shift+Backspace'],
    ['Save picture', icon('<path d="M12 3v12"/><path d="M7 10l5 5 5-5"/><path d="M4 20h16"/>'),
     'save the picture (a PNG download)', [115, 0, 0], 's'],
    ['Share', icon('<circle cx="18" cy="5" r="2.5"/><circle cx="6" cy="12" r="2.5"/><circle cx="18" cy="19" r="2.5"/>' +
                   '<path d="M8.2 10.8l7.6-4.4M8.2 13.2l7.6 4.4"/>'),
     'a link that holds the painting, with the picture', () => window.vuxShare.share(), ''],
    ['Symmetry', icon('<path d="M12 2v20" stroke-dasharray="2 2.5"/><path d="M9 6L3 12l6 6z"/>' +
                      '<path d="M15 6l6 6-6 6z"/>'),
     'symmetry: off, mirror, 4, 6, 8 (the button shows which)', [109, 0, 0], 'm'],
    ['Logo', icon('<path d="M3 6l3.5 12L10 6"/><path d="M12 8v6a3 3 0 0 0 6 0V8"/>' +
                  '<path d="M19 8l3 9M22 8l-3 9" stroke-width="1.6"/>'),
     'the spinning logo', [108, 0, 0], 'l'],
    ['Full screen', icon('<path d="M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5"/>'),
     'full screen', [11, kSpecial, 0], 'F11'],
    ['Help', icon('<circle cx="12" cy="12" r="9"/><path d="M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.6.3-1 .8-1 1.5v.7"/>' +
                  '<path d="M12 17.5h.01"/>'),
     'this help', () => window.vuxInput.toggleHelp(), 'h, ?'],
  ];

  const style = document.createElement('style');
  style.textContent = `
    #toolbar { position: fixed; left: 50%; transform: translateX(-50%);
      bottom: max(8px, env(safe-area-inset-bottom)); display: flex; flex-wrap: wrap;
      justify-content: center; gap: 1px; padding: 2px; width: max-content; max-width: calc(100vw - 16px);
      box-sizing: border-box; background: rgba(20, 20, 20, 0.72); border-radius: 12px;
      touch-action: none; user-select: none; -webkit-user-select: none;
      transition: opacity 0.2s; }
    /* Too narrow for one row of nine: two rows of five and four, not eight and one. */
    @media (max-width: 419px) { #toolbar { max-width: 232px; } }
    #toolbar button { position: relative; width: 44px; height: 44px; margin: 0; padding: 0;
      border: 0; border-radius: 9px; background: transparent; color: #eee; cursor: pointer;
      display: flex; align-items: center; justify-content: center;
      -webkit-tap-highlight-color: transparent; }
    #toolbar button:hover { background: rgba(255, 255, 255, 0.12); }
    #toolbar button:active { background: rgba(255, 255, 255, 0.24); }
    #toolbar button:focus-visible { outline: 2px solid #fc6; outline-offset: -2px; }
    #toolbar .mode { position: absolute; bottom: 1px; left: 0; right: 0; font: 9px/1 sans-serif;
      color: #fc6; text-align: center; }
    #toolbar.faded { padding: 0; opacity: 0.6; pointer-events: none; }
    #toolbar.faded button { display: none; }
    #toolbar.faded::before { content: ''; display: block; width: 36px; height: 5px; margin: 4px;
      border-radius: 3px; background: #ccc; }
    #notice, #replay { bottom: calc(var(--toolbar-height, 48px) + 24px); }
    #help { bottom: calc(var(--toolbar-height, 48px) + 24px); max-width: min(30em, calc(100vw - 68px));
      max-height: calc(100vh - var(--toolbar-height, 48px) - 56px);
      overflow: auto; }
    #help-buttons svg { width: 18px; height: 18px; vertical-align: -4px; color: #fc6; }
    #help-ratio { margin: 8px 0 0; font-size: 13px; color: #aaa; }
  `;
  document.head.appendChild(style);

  const bar = document.createElement('div');
  bar.id = 'toolbar';
  bar.setAttribute('role', 'toolbar');
  bar.setAttribute('aria-label', 'vux');
  let modeLabel = null;
  for (const [label, svg, what, act, keys] of buttons) {
    const b = document.createElement('button');
    b.type = 'button';
    b.setAttribute('aria-label', label);
    b.title = keys ? `${label} (${keys})` : label;
    b.innerHTML = svg;
    if (label === 'Symmetry') {
      modeLabel = document.createElement('span');
      modeLabel.className = 'mode';
      modeLabel.setAttribute('aria-hidden', 'true');
      b.appendChild(modeLabel);
    }
    // Pressed by a pointer, the focus goes back to the canvas, so the
    // next key is the painter's; by the keyboard it stays on the button.
    b.addEventListener('click', (e) => {
      if (typeof act === 'function') act();
      else if (window.vuxInput.started) {
        window.vuxInput.key(true, ...act);
        window.vuxInput.key(false, ...act);
      }
      if (e.detail > 0) canvas.focus({ preventScroll: true });
      showMode();
    });
    bar.appendChild(b);
  }
  document.body.appendChild(bar);
  // The help, the notice and a replay's progress stand above the toolbar,
  // which takes two rows on a narrow screen (its height kept while it is a
  // handle).
  new ResizeObserver(() => {
    if (!bar.classList.contains('faded'))
      document.documentElement.style.setProperty('--toolbar-height', bar.offsetHeight + 'px');
  }).observe(bar);

  // The help lists the buttons beside the keys.
  const list = document.getElementById('help-buttons');
  if (list) {
    for (const [label, svg, what] of buttons) {
      const row = list.insertRow();
      row.insertCell().innerHTML = svg + ' ' + label;
      row.insertCell().textContent = what;
    }
  }

  // The symmetry the painter has now, on its button.
  let shownMode = '';
  function showMode() {
    if (!window.vuxInput.started || !window.Module || !Module._vux_symmetry) return;
    const mode = Module.UTF8ToString(Module._vux_symmetry());
    if (mode === shownMode) return;
    shownMode = mode;
    modeLabel.textContent = mode;
    bar.querySelector('[aria-label="Symmetry"]').title = `Symmetry: ${mode} (m)`;
    bar.dataset.symmetry = mode;
  }
  const painted = window.vuxPage.framePainted;
  window.vuxPage.framePainted = (...a) => { painted(...a); showMode(); };

  // A stroke being painted: the toolbar steps aside until it ends.
  canvas.addEventListener('pointerdown', () => {
    if (window.vuxInput.started) bar.classList.add('faded');
  });
  const strokeOver = () => bar.classList.remove('faded');
  for (const type of ['pointerup', 'pointercancel']) document.addEventListener(type, strokeOver);
})();
