// Renders a recording offscreen, frames on demand, into numbered PNG files.
#pragma once

#include <string>

class ZReplay;

namespace zktoolkit {

// The frames a replay paints: every frame up to its last event's, the frame
// after that too unless the last event is the Esc that ended the recording.
int replayFrameCount(const ZReplay& replay);

// Runs the replay's frames in the current GL context, from the shell's
// start-up state (first frame pending), handing each event over just before
// its frame, and writes frame k as dir/%06d.png of k + 1 at the end of the
// frame: dir/000001.png is the first. The directory is made if missing.
// Shows a progress line on standard error, updated in place. Returns 0, or
// 1 after one line on standard error when a frame cannot be written.
// count >= 0 paints that many frames instead of the replay's own number (a
// sketch rendering N frames with an empty replay).
int writeReplayFrames(ZReplay& replay, const std::string& dir, int count = -1);

} // namespace zktoolkit
