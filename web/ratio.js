// The canvas's drawing buffer: its CSS size times the pixel ratio, so the
// page is as sharp as the screen. The painter works in CSS pixels; only the
// buffer grows. ?ratio=N fixes the ratio (tests, exact replays); otherwise
// it is the screen's devicePixelRatio, lowered a step at a time (never
// below 1) while frames cost more than their budget, and raised again when
// the higher one would fit.
'use strict';

window.vuxRatio = (() => {
  const asked = parseFloat(new URLSearchParams(location.search).get('ratio'));
  const fixed = asked >= 1 && asked <= 8 ? asked : 0;
  const kStep = 0.5;       // a change of the dynamic ratio
  const kBudgetMs = 33;    // a frame's cost the page aims to stay within
  const kWindow = 20;      // frames whose mean cost is judged
  const kFrameDelayMs = 30; // the painter waits this long after each frame
  const screenRatio = () => Math.max(1, window.devicePixelRatio || 1);
  let ratio = fixed || screenRatio();
  let lastFrameAt = 0;
  let costs = [];
  let onChange = () => {};

  const buffer = (cssW, cssH) => [Math.max(1, Math.round(cssW * ratio)), Math.max(1, Math.round(cssH * ratio))];

  function describe() {
    const screen = screenRatio();
    if (fixed) return `Drawn at ${fixed}\u00d7 the CSS pixels (fixed by ?ratio=${fixed}).`;
    if (ratio < screen) return `Drawn at ${ratio}\u00d7 the CSS pixels, lowered from the screen's ` +
      `${screen}\u00d7 while frames are slow.`;
    return `Drawn at ${ratio}\u00d7 the CSS pixels, the screen's pixel ratio.`;
  }

  function set(r) {
    if (r === ratio) return;
    ratio = r;
    costs = [];
    onChange();
  }

  // A frame's cost: the time since the last one, less the painter's wait
  // between frames. Pauses (a hidden tab) are not costs.
  function framePainted(now) {
    const gap = now - lastFrameAt;
    lastFrameAt = now;
    if (fixed || gap <= 0 || gap > 1000) return;
    noteCost(Math.max(0, gap - kFrameDelayMs));
  }

  // Judged on the mean of kWindow frames; a cost grows with the buffer's
  // pixels, as the ratio squared.
  function noteCost(ms) {
    costs.push(ms);
    if (costs.length < kWindow) return;
    const mean = costs.reduce((a, b) => a + b, 0) / costs.length;
    costs = [];
    const screen = screenRatio();
    if (mean > kBudgetMs && ratio > 1) {
      set(Math.max(1, ratio - kStep));
    } else if (ratio < screen) {
      const up = Math.min(screen, ratio + kStep);
      if (mean * (up / ratio) ** 2 < kBudgetMs * 0.8) set(up);
    }
  }

  // A change of the screen's ratio (another screen, the browser's zoom).
  function watchScreen() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => {
      if (!fixed) set(screenRatio());
      watchScreen();
    }, { once: true });
  }
  watchScreen();

  return {
    buffer,
    describe,
    framePainted,
    noteCost,
    get ratio() { return ratio; },
    get fixed() { return fixed; },
    set onChange(fn) { onChange = fn; },
  };
})();
