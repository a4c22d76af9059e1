/// \file
/// Sets the viewport for the guard's scope and puts back the one in force on
/// entry when the scope ends.
#pragma once

#include "zgl/zgl.h"

/// Sets the viewport for a scope and restores it.
class ZScopedViewport {
  public:
    /// Sets the viewport to w by h at (x, y) (glViewport), keeping the one before.
    ZScopedViewport(int x, int y, int w, int h) {
        zgl::getIntegerv(zgl::VIEWPORT, was);
        zgl::viewport(x, y, w, h);
    }
    /// Puts back the viewport before.
    ~ZScopedViewport() { zgl::viewport(was[0], was[1], was[2], was[3]); }
    /// Not copyable.
    ZScopedViewport(const ZScopedViewport&) = delete;
    /// Not copy-assignable.
    ZScopedViewport& operator=(const ZScopedViewport&) = delete;

  private:
    int was[4] = {0, 0, 0, 0};
};
