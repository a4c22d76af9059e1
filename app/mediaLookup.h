// Where vux finds its media (the stamp images and fonts): media/ beside its
// executable (the build tree), else share/vux/media beside the executable's
// folder (an installed vux, bin/vux), else the directory named by
// VUX_MEDIA_DIR. Never the working directory by accident.
#pragma once

#include <string>
#include <vector>

// The places looked in, in order, for an executable in exeDir ("" when
// unknown: then only the variable's) and the value of VUX_MEDIA_DIR (null or
// empty when unset).
std::vector<std::string> vuxMediaPlaces(const std::string& exeDir, const char* variable);
// A directory holds the media when the first stamp image is there.
bool holdsVuxMedia(const std::string& dir);
// The first place that holds the media; "" when none does, with the line to
// print in *error naming every place looked in.
std::string findVuxMedia(const std::string& exeDir, const char* variable, std::string* error);
// Points the toolkit's media directory at the media found for the running
// executable, else prints the one line on standard error. Returns the exit
// status to stop with: 0 when found, 1 when not.
int useVuxMedia();
