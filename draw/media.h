/// \file
/// Where a program on the toolkit finds its run-time files (the shared font,
/// images, fonts of its own). By default the directory "media" under the
/// working directory, as a sketch started from its build directory has it; a
/// program that keeps its files elsewhere (beside its executable, or where it
/// is installed) names the directory once, before the first frame.
#pragma once

#include <string>

namespace zktoolkit {

/// The directory mediaPath() starts from; "media" until it is set.
void setMediaDirectory(const std::string& dir);
/// The directory set with setMediaDirectory ("media" at start).
const std::string& mediaDirectory();
/// The file `name` (such as "usethis.ttf" or "blots/00.png") in it.
std::string mediaPath(const std::string& name);

/// The directory of the running executable, through no link (from
/// /proc/self/exe); "" when it cannot be told.
std::string executableDirectory();

} // namespace zktoolkit
