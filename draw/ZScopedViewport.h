/// \file
/// Sets the viewport for the guard's scope and puts back the one in force on
/// entry when the scope ends.
#pragma once

#include <GL/gl.h>

/// Sets the viewport for a scope and restores it.
class ZScopedViewport {
  public:
    ZScopedViewport(int x, int y, int w, int h) {
        glGetIntegerv(GL_VIEWPORT, was);
        glViewport(x, y, w, h);
    }
    ~ZScopedViewport() { glViewport(was[0], was[1], was[2], was[3]); }
    ZScopedViewport(const ZScopedViewport&) = delete;
    ZScopedViewport& operator=(const ZScopedViewport&) = delete;

  private:
    GLint was[4] = {0, 0, 0, 0};
};
