/// \file
/// Keeps the 2-D texture bound on entry and binds it again when the scope
/// ends, so drawing that binds textures of its own (glyph and image lists)
/// leaves the caller's binding as it was.
#pragma once

#include <GL/gl.h>

/// Restores the 2-D texture binding when the scope ends.
class ZScopedTextureBinding {
  public:
    ZScopedTextureBinding() { glGetIntegerv(GL_TEXTURE_BINDING_2D, &was); }
    ~ZScopedTextureBinding() { glBindTexture(GL_TEXTURE_2D, (GLuint)was); }
    ZScopedTextureBinding(const ZScopedTextureBinding&) = delete;
    ZScopedTextureBinding& operator=(const ZScopedTextureBinding&) = delete;

  private:
    GLint was = 0;
};
