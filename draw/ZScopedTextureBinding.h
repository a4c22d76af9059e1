/// \file
/// Keeps the 2-D texture bound on entry and binds it again when the scope
/// ends, so drawing that binds textures of its own (glyph and image lists)
/// leaves the caller's binding as it was.
#pragma once

#include "zgl/zgl.h"

/// Restores the 2-D texture binding when the scope ends.
class ZScopedTextureBinding {
  public:
    /// Keeps the texture bound to TEXTURE_2D.
    ZScopedTextureBinding() { zgl::getIntegerv(zgl::TEXTURE_BINDING_2D, &was); }
    /// Binds it again.
    ~ZScopedTextureBinding() { zgl::bindTexture(zgl::TEXTURE_2D, (unsigned)was); }
    /// Not copyable.
    ZScopedTextureBinding(const ZScopedTextureBinding&) = delete;
    /// Not copy-assignable.
    ZScopedTextureBinding& operator=(const ZScopedTextureBinding&) = delete;

  private:
    int was = 0;
};
