/// \file
/// Sets which colour channels are written for the guard's scope and puts back
/// the mask in force on entry when the scope ends.
#pragma once

#include "zgl/zgl.h"

/// Sets the colour write mask for a scope and restores it.
class ZScopedColorMask {
  public:
    /// Sets which channels are written (glColorMask).
    ZScopedColorMask(bool r, bool g, bool b, bool a) {
        zgl::getBooleanv(zgl::COLOR_WRITEMASK, was);
        zgl::colorMask(r, g, b, a);
    }
    /// Puts back the mask before.
    ~ZScopedColorMask() { zgl::colorMask(was[0], was[1], was[2], was[3]); }
    /// Not copyable.
    ZScopedColorMask(const ZScopedColorMask&) = delete;
    /// Not copy-assignable.
    ZScopedColorMask& operator=(const ZScopedColorMask&) = delete;

  private:
    zgl::Boolean was[4] = {true, true, true, true};
};
