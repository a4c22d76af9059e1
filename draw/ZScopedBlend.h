/// \file
/// Sets a blend mode for the guard's scope and puts GL's blending back as it
/// was when the scope ends (on or off, and its factors, whatever set them):
///     { ZScopedBlend glow(ZBlend::Add); drawCircle(x, y, 20); }
#pragma once

#include "draw/ZBlend.h"
#include "zgl/zgl.h"

/// Mixes by one blend mode for a scope and restores the blending before it.
class ZScopedBlend {
  public:
    /// Sets the blend mode (blendMode), keeping the blending before.
    explicit ZScopedBlend(ZBlend mode) : was(zgl::isEnabled(zgl::BLEND)) {
        zgl::getIntegerv(zgl::BLEND_SRC, &src);
        zgl::getIntegerv(zgl::BLEND_DST, &dst);
        zktoolkit::blendMode(mode);
    }
    /// Puts back the blend factors and whether blending was on.
    ~ZScopedBlend() {
        zgl::blendFunc((zgl::Enum)src, (zgl::Enum)dst);
        if (was)
            zgl::enable(zgl::BLEND);
        else
            zgl::disable(zgl::BLEND);
    }
    /// Not copyable.
    ZScopedBlend(const ZScopedBlend&) = delete;
    /// Not copy-assignable.
    ZScopedBlend& operator=(const ZScopedBlend&) = delete;

  private:
    bool was;
    int src = zgl::ONE, dst = zgl::ZERO;
};
