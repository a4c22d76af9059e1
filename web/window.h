// How the page's frames come: at the browser's animation frames, or one a
// call (the painter's video, painted offscreen frame by frame).
#pragma once

namespace web {

/// From now on frames come one a call, not at animation frames; set before
/// the shell starts its frames.
void paintFramesByCall(bool byCall);
bool framesByCall();

} // namespace web
