// Stand-ins for the gles3 backend's program calls (zgl/gles3.h) until it
// has its own: the inputs bound to locations 0, 1 and 2, and the program
// chosen kept and bound as it is. The backend's gles3program.cpp replaces
// this file.
#include <GLES3/gl3.h>

#include "zgl/gles3.h"

namespace zgl::gles3 {

namespace {
unsigned chosen = 0;
} // namespace

void bindProgramAttributes(unsigned program) {
    glBindAttribLocation(program, 0, "zk_position");
    glBindAttribLocation(program, 1, "zk_color");
    glBindAttribLocation(program, 2, "zk_texCoord");
}

void useProgram(unsigned program) {
    flushBatch();
    chosen = program;
    glUseProgram(program);
}

unsigned currentProgram() {
    return chosen;
}

} // namespace zgl::gles3
