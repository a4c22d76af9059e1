/// \file
/// Sets how texels combine with the fragment's colour (zgl::MODULATE,
/// zgl::REPLACE, ...) for the guard's scope and puts back the mode in force on
/// entry when the scope ends.
#pragma once

#include "zgl/zgl.h"

/// Sets the texture environment mode for a scope and restores it.
class ZScopedTextureEnv {
  public:
    /// Sets TEXTURE_ENV_MODE to mode (MODULATE, REPLACE, ...), keeping the one before.
    explicit ZScopedTextureEnv(zgl::Enum mode) {
        zgl::getTexEnviv(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, &was);
        zgl::texEnvi(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, (int)mode);
    }
    /// Puts back the mode before.
    ~ZScopedTextureEnv() { zgl::texEnvi(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, was); }
    /// Not copyable.
    ZScopedTextureEnv(const ZScopedTextureEnv&) = delete;
    /// Not copy-assignable.
    ZScopedTextureEnv& operator=(const ZScopedTextureEnv&) = delete;

  private:
    int was = zgl::MODULATE;
};
