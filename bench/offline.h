// The offline scene of vuxbench: one scripted replay painted offscreen three
// ways, without output, into numbered PNG files (--frames) and into an MP4
// (--video), to see what writing the frames costs over painting them.
#pragma once

namespace vuxbench {
// Paints `frames` frames each way at the current context's size and prints
//   scene=offline renderer=R frames=N paint_ms=... frames_ms=...
//       video_ms=... frames_ratio=... video_ratio=...
// (wall times of the whole run, ratios over painting alone; the video is
// skipped, with video_ms=-1, when ffmpeg is missing). False when an output
// failed.
bool runOffline(int frames, int width, int height);
} // namespace vuxbench
