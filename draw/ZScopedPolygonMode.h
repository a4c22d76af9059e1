/// \file
/// Sets how both faces of polygons are rasterised (filled, outlined, points)
/// for the guard's scope and puts back the front and back modes in force on
/// entry when the scope ends.
#pragma once

#include "zgl/zgl.h"

/// Sets the polygon mode of both faces for a scope and restores it.
class ZScopedPolygonMode {
  public:
    /// Sets both faces to mode (glPolygonMode: POINT, LINE or FILL).
    explicit ZScopedPolygonMode(zgl::Enum mode) {
        zgl::getIntegerv(zgl::POLYGON_MODE, was);
        zgl::polygonMode(zgl::FRONT_AND_BACK, mode);
    }
    /// Puts back each face's mode before.
    ~ZScopedPolygonMode() {
        zgl::polygonMode(zgl::FRONT, (zgl::Enum)was[0]);
        zgl::polygonMode(zgl::BACK, (zgl::Enum)was[1]);
    }
    /// Not copyable.
    ZScopedPolygonMode(const ZScopedPolygonMode&) = delete;
    /// Not copy-assignable.
    ZScopedPolygonMode& operator=(const ZScopedPolygonMode&) = delete;

  private:
    int was[2] = {zgl::FILL, zgl::FILL};
};
