// vuxbench's command line.
#pragma once

#include <string>
#include <vector>

namespace vuxbench {

// What the command line asks for (vuxbench.cpp says what each does).
struct Options {
    int frames = 30;                // --frames
    bool verbose = false;           // --verbose
    std::string only;               // --only
    bool likeWindow = true;         // false with --driver-format
    std::vector<std::string> names; // --scenes
    std::vector<std::string> renderers{"gl1", "gles3"}; // --renderers
    std::string renderer; // --renderer: this process's backend
    std::string pictures; // --pictures
    std::vector<std::string> passOn; // the options each backend's run is given
};

// The options of argv; on a wrong one the usage on standard error and exit
// status 2. The options that choose backends are left out of passOn.
Options parse(int argc, char** argv);

} // namespace vuxbench
