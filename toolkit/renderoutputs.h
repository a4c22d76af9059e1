// What --frames and --video write when a painting is rendered offscreen:
// the checks made before anything is painted, and the painting into the
// outputs asked for.
#pragma once

class ZCommandLine;
class ZReplay;

namespace zktoolkit {

// --video needs the ffmpeg program, a known suffix and, without --force, a
// free name; with it, a name that is free or a regular file (or a link to
// one). 0, or the exit status (2 for the suffix, 1 otherwise) after one line
// on standard error. A GIF faster than it can play gets a line of warning.
int checkVideoOutput(const ZCommandLine& options);

// --video at w x h: 0, or 2 (the size from --size) or 1 (the recording's)
// after one line on standard error when the encoder cannot take frames of
// that size.
int checkVideoSize(const ZCommandLine& options, int w, int h);

// Paints the replay (count >= 0: that many frames) at w x h in the current
// GL context into numbered frames, a video, or both from one painting.
// Returns paintReplay's status, or 1 after one line on standard error when
// there is no frame to paint or an output cannot be started. Frame files
// already in the directory past this painting's last get a line of warning.
int paintOutputs(const ZCommandLine& options, ZReplay& replay, int w, int h, int count);

} // namespace zktoolkit
