// The held scene of vuxbench: a button pressed and held still, so that the
// stroke gains one point, the same as the last, every frame.
#pragma once

namespace vuxbench {
// Holds a button still for `frames` frames at w x h from a fresh painter,
// after `reshuffles` spaces (each a new style), with the caches off and on.
// Prints one line per style:
//   scene=held renderer=R frames=N size=WxH style=S start_ms=... end_ms=...
//       cached_start_ms=... cached_end_ms=... identical=1|0
// (medians of the first and the last 50 frames). False when a cached frame
// differed from the uncached one.
bool runHeld(int frames, int w, int h, int reshuffles);
} // namespace vuxbench
