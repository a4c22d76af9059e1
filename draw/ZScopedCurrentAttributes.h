/// \file
/// Keeps the current colour and texture coordinate on entry and sets them
/// back when the scope ends, so drawing that gives its vertices colours or
/// texture coordinates of its own leaves the caller's as they were.
#pragma once

#include "zgl/zgl.h"

/// Restores the current colour and texture coordinate when the scope ends.
class ZScopedCurrentAttributes {
  public:
    /// Keeps the current colour and texture coordinate.
    ZScopedCurrentAttributes() {
        zgl::getFloatv(zgl::CURRENT_COLOR, color);
        zgl::getFloatv(zgl::CURRENT_TEXTURE_COORDS, texCoord);
    }
    /// Puts them back.
    ~ZScopedCurrentAttributes() {
        zgl::color4fv(color);
        zgl::texCoord4fv(texCoord);
    }
    /// Not copyable.
    ZScopedCurrentAttributes(const ZScopedCurrentAttributes&) = delete;
    /// Not copy-assignable.
    ZScopedCurrentAttributes& operator=(const ZScopedCurrentAttributes&) = delete;

  private:
    float color[4] = {1, 1, 1, 1};
    float texCoord[4] = {0, 0, 0, 1};
};
