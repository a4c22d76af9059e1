// vuxbench on several drawing backends: each backend's scenes run in a
// child process of their own (the toolkit keeps fonts, textures and other
// objects of its context in globals, so one process keeps one backend).
#pragma once

#include <string>
#include <vector>

namespace vuxbench {

// Runs this program again for each of `renderers` ("gl1", "gles3"; gl1
// first, so that gles3's pictures can be compared with gl1's), with
// ZK_RENDERER set and `args` followed by --renderer NAME --pictures DIR,
// DIR a temporary directory removed at the end. The children print their
// own lines. 0 when every run ended with 0, else 1.
int runEachBackend(std::vector<std::string> renderers, const std::vector<std::string>& args);

} // namespace vuxbench
