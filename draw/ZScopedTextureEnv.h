/// \file
/// Sets how texels combine with the fragment's colour (GL_MODULATE,
/// GL_REPLACE, ...) for the guard's scope and puts back the mode in force on
/// entry when the scope ends.
#pragma once

#include <GL/gl.h>

/// Sets the texture environment mode for a scope and restores it.
class ZScopedTextureEnv {
  public:
    explicit ZScopedTextureEnv(GLenum mode) {
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &was);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLint)mode);
    }
    ~ZScopedTextureEnv() { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, was); }
    ZScopedTextureEnv(const ZScopedTextureEnv&) = delete;
    ZScopedTextureEnv& operator=(const ZScopedTextureEnv&) = delete;

  private:
    GLint was = GL_MODULATE;
};
