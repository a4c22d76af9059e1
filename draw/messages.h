/// \file
/// The name that starts every message the toolkit writes to standard error
/// ("NAME: the picture was not saved"): "vux" until run() sets the program's
/// own, the last part of argv[0], so a sketch's messages carry its name.
#pragma once

namespace zktoolkit {
/// The name messages start with.
const char* programName();
/// Takes the part of argv0 after its last '/'; a null or empty argv0 keeps
/// the name as it is.
void setProgramName(const char* argv0);
} // namespace zktoolkit
