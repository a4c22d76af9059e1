/// \file
/// Keeps the 2-D texture bound on entry and binds it again when the scope
/// ends, so drawing that binds textures of its own (glyph and image lists)
/// leaves the caller's binding as it was.
#pragma once

#include "zgl/zgl.h"

/// Restores the 2-D texture binding when the scope ends.
class ZScopedTextureBinding {
  public:
    ZScopedTextureBinding() { zgl::getIntegerv(zgl::TEXTURE_BINDING_2D, &was); }
    ~ZScopedTextureBinding() { zgl::bindTexture(zgl::TEXTURE_2D, (unsigned)was); }
    ZScopedTextureBinding(const ZScopedTextureBinding&) = delete;
    ZScopedTextureBinding& operator=(const ZScopedTextureBinding&) = delete;

  private:
    int was = 0;
};
