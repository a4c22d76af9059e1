// The last pictures of the scenes, passed from the gl1 run to the gles3 run
// as files in a directory both are given, and how far gles3's are from
// gl1's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vuxbench {

// Where the pictures go and come from; empty (the default): nowhere.
void setPictureDirectory(const std::string& dir);

// gl1's run keeps `picture` (packed pixels of `channels` bytes) under `key`;
// gles3's compares it with the one gl1 kept there. The fraction of pixels
// with a channel more than 24 levels from gl1's, or -1 when there is nothing
// to compare (gl1's run, no directory, no gl1 picture, a size that differs).
double againstGl1(const std::string& key, const std::vector<uint8_t>& picture, int channels);

// The field for the end of a scene's line: " gles3_vs_gl1=F", or "" for a
// negative fraction.
std::string gl1Field(double fraction);

} // namespace vuxbench
