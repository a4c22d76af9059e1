/// \file
/// Renders a recording offscreen, frames on demand, into numbered PNG files,
/// a video, or both.
#pragma once

#include <string>
#include <vector>

class ZReplay;
class ZFrameSink;

namespace zktoolkit {

/// The frames a replay paints: every frame up to its last event's, the frame
/// after that too unless the last event is the Esc that ended the recording.
int replayFrameCount(const ZReplay& replay);

/// Runs the replay's frames in the current GL context, from the shell's
/// start-up state (first frame pending), handing each event over just before
/// its frame, and gives frame k (numbered k + 1) to every sink at the end of
/// the frame. Shows a progress line on standard error. Stops at the first
/// frame a sink cannot take, or between frames when a stop signal arrives.
/// Returns 0; 1 after one line on standard error when a sink failed; or
/// 128 + the signal when stopped by one (outputs that cannot be whole are
/// removed).
/// count >= 0 paints that many frames instead of the replay's own number (a
/// sketch rendering N frames with an empty replay).
int paintReplay(ZReplay& replay, const std::vector<ZFrameSink*>& sinks, int count = -1);

/// paintReplay into dir/%06d.png of k + 1 (dir/000001.png is the first),
/// written by worker threads; the directory is made if missing.
int writeReplayFrames(ZReplay& replay, const std::string& dir, int count = -1);

} // namespace zktoolkit
