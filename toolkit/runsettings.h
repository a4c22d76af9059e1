// What run() makes of a sketch's RunSettings, on the desktop and in the
// page alike: the checks of the settings and the shell's frame they ask for.
#pragma once

#include "toolkit/run.h"

namespace zktoolkit {

// Throws std::invalid_argument, in one line, for a renderer other than
// "gl1" or "gles3" (null is the default: allowed).
void checkRenderer(const RunSettings& settings);

// The shell's frame and the pictures' name as the settings ask.
void applyFrameSettings(const RunSettings& settings);

} // namespace zktoolkit
