/*
 * Settles the renderer once per process, or prints the reason and ends the program with status 2.
 */
#include "shell/renderer.h"

#include <cstdio>
#include <string>

#include "draw/messages.h"
#include "shell/shell.h"
#include "zgl/zgl.h"

namespace zktoolkit {

void chooseRendererFromEnvironment(const char* whenUnset) {
    static bool chosen = false;
    // After a success, later calls ignore their whenUnset.
    if (chosen) return;
    std::string error;
    if (!zgl::chooseRendererFromEnvironment(&error, whenUnset)) {
        std::fprintf(stderr, "%s: %s\n", programName(), error.c_str());
        endProgram(2);
    }
    chosen = true;
}

} // namespace zktoolkit
