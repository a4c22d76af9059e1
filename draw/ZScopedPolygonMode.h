/// \file
/// Sets how both faces of polygons are rasterised (filled, outlined, points)
/// for the guard's scope and puts back the front and back modes in force on
/// entry when the scope ends.
#pragma once

#include <GL/gl.h>

/// Sets the polygon mode of both faces for a scope and restores it.
class ZScopedPolygonMode {
  public:
    explicit ZScopedPolygonMode(GLenum mode) {
        glGetIntegerv(GL_POLYGON_MODE, was);
        glPolygonMode(GL_FRONT_AND_BACK, mode);
    }
    ~ZScopedPolygonMode() {
        glPolygonMode(GL_FRONT, (GLenum)was[0]);
        glPolygonMode(GL_BACK, (GLenum)was[1]);
    }
    ZScopedPolygonMode(const ZScopedPolygonMode&) = delete;
    ZScopedPolygonMode& operator=(const ZScopedPolygonMode&) = delete;

  private:
    GLint was[2] = {GL_FILL, GL_FILL};
};
