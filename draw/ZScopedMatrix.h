/// \file
/// Pushes one matrix stack for the guard's scope and pops it when the scope
/// ends; the matrix mode in force on entry is put back at both ends, so the
/// code inside sets the mode it loads matrices in:
///     { ZScopedMatrix p(zgl::PROJECTION); zgl::matrixMode(zgl::PROJECTION); zgl::loadIdentity(); ... }
#pragma once

#include "zgl/zgl.h"

/// Saves one matrix stack's top and the matrix mode for a scope.
class ZScopedMatrix {
  public:
    /// Pushes the matrix stack (MODELVIEW, PROJECTION, TEXTURE); the matrix mode stays.
    explicit ZScopedMatrix(zgl::Enum stack) : stack(stack) {
        zgl::getIntegerv(zgl::MATRIX_MODE, &mode);
        zgl::matrixMode(stack);
        zgl::pushMatrix();
        zgl::matrixMode((zgl::Enum)mode);
    }
    /// Pops that stack, leaving the matrix mode as it was.
    ~ZScopedMatrix() {
        zgl::matrixMode(stack);
        zgl::popMatrix();
        zgl::matrixMode((zgl::Enum)mode);
    }
    /// Not copyable.
    ZScopedMatrix(const ZScopedMatrix&) = delete;
    /// Not copy-assignable.
    ZScopedMatrix& operator=(const ZScopedMatrix&) = delete;

  private:
    zgl::Enum stack;
    int mode = zgl::MODELVIEW;
};
