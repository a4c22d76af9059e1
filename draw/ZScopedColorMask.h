/// \file
/// Sets which colour channels are written for the guard's scope and puts back
/// the mask in force on entry when the scope ends.
#pragma once

#include <GL/gl.h>

/// Sets the colour write mask for a scope and restores it.
class ZScopedColorMask {
  public:
    ZScopedColorMask(bool r, bool g, bool b, bool a) {
        glGetBooleanv(GL_COLOR_WRITEMASK, was);
        glColorMask(r, g, b, a);
    }
    ~ZScopedColorMask() { glColorMask(was[0], was[1], was[2], was[3]); }
    ZScopedColorMask(const ZScopedColorMask&) = delete;
    ZScopedColorMask& operator=(const ZScopedColorMask&) = delete;

  private:
    GLboolean was[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
};
