/// \file
/// Keeps the current colour and texture coordinate on entry and sets them
/// back when the scope ends, so drawing that gives its vertices colours or
/// texture coordinates of its own leaves the caller's as they were.
#pragma once

#include <GL/gl.h>

/// Restores the current colour and texture coordinate when the scope ends.
class ZScopedCurrentAttributes {
  public:
    ZScopedCurrentAttributes() {
        glGetFloatv(GL_CURRENT_COLOR, color);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
    }
    ~ZScopedCurrentAttributes() {
        glColor4fv(color);
        glTexCoord4fv(texCoord);
    }
    ZScopedCurrentAttributes(const ZScopedCurrentAttributes&) = delete;
    ZScopedCurrentAttributes& operator=(const ZScopedCurrentAttributes&) = delete;

  private:
    GLfloat color[4] = {1, 1, 1, 1};
    GLfloat texCoord[4] = {0, 0, 0, 1};
};
