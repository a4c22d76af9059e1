/// \file
/// Sets how texels combine with the fragment's colour (zgl::MODULATE,
/// zgl::REPLACE, ...) for the guard's scope and puts back the mode in force on
/// entry when the scope ends.
#pragma once

#include "zgl/zgl.h"

/// Sets the texture environment mode for a scope and restores it.
class ZScopedTextureEnv {
  public:
    explicit ZScopedTextureEnv(zgl::Enum mode) {
        zgl::getTexEnviv(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, &was);
        zgl::texEnvi(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, (int)mode);
    }
    ~ZScopedTextureEnv() { zgl::texEnvi(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, was); }
    ZScopedTextureEnv(const ZScopedTextureEnv&) = delete;
    ZScopedTextureEnv& operator=(const ZScopedTextureEnv&) = delete;

  private:
    int was = zgl::MODULATE;
};
