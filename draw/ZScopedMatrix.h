/// \file
/// Pushes one matrix stack for the guard's scope and pops it when the scope
/// ends; the matrix mode in force on entry is put back at both ends, so the
/// code inside sets the mode it loads matrices in:
///     { ZScopedMatrix p(GL_PROJECTION); glMatrixMode(GL_PROJECTION); glLoadIdentity(); ... }
#pragma once

#include <GL/gl.h>

/// Saves one matrix stack's top and the matrix mode for a scope.
class ZScopedMatrix {
  public:
    explicit ZScopedMatrix(GLenum stack) : stack(stack) {
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        glMatrixMode(stack);
        glPushMatrix();
        glMatrixMode((GLenum)mode);
    }
    ~ZScopedMatrix() {
        glMatrixMode(stack);
        glPopMatrix();
        glMatrixMode((GLenum)mode);
    }
    ZScopedMatrix(const ZScopedMatrix&) = delete;
    ZScopedMatrix& operator=(const ZScopedMatrix&) = delete;

  private:
    GLenum stack;
    GLint mode = GL_MODELVIEW;
};
