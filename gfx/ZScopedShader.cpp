/*
 * Puts a ZShader's program in force if it has one, and restores the earlier program only after
 * such a switch.
 */
#include "gfx/ZScopedShader.h"

#include "gfx/ZShader.h"
#include "zgl/program.h"

ZScopedShader::ZScopedShader(ZShader& shader) {
    unsigned program = shader.program();
    if (!program) return;
    previous = zgl::currentProgram();
    zgl::useProgram(program);
    switched = true;
}

ZScopedShader::~ZScopedShader() {
    if (switched) zgl::useProgram(previous);
}
