/// \file
/// The colour the shapes of gfx/shapes.h are drawn in for the guard's
/// scope, instead of GL's current colour, which stays as it is: the styled
/// shapes' fill and stroke. Scopes nest; the innermost colour holds.
#pragma once

#include "geom/ZColor.h"

/// Gives the shapes drawn in its scope one colour.
class ZScopedShapeColor {
  public:
    /// Shapes drawn from now on take `colour`.
    explicit ZScopedShapeColor(const ZColor& colour)
        : rgba{colour.r, colour.g, colour.b, colour.a}, outer(innermost) {
        innermost = rgba;
    }
    /// Shapes take the colour of the scope around, or the current colour.
    ~ZScopedShapeColor() { innermost = outer; }
    /// Not copyable.
    ZScopedShapeColor(const ZScopedShapeColor&) = delete;
    /// Not copy-assignable.
    ZScopedShapeColor& operator=(const ZScopedShapeColor&) = delete;

    /// The colour of the innermost scope (4 floats), or null outside any.
    static const float* current() { return innermost; }

  private:
    float rgba[4];
    const float* outer;
    static inline const float* innermost = nullptr;
};
