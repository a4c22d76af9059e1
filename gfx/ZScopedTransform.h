/// \file
/// A push() for the guard's scope, popped when the scope ends, so that a
/// return or an exception cannot leave the matrix and style changed:
///     { ZScopedTransform t; zktoolkit::translate(x, y); zktoolkit::circle(0, 0, 10); }
#pragma once

#include "gfx/transforms.h"

/// Keeps the matrix and style for a scope and puts them back at its end.
class ZScopedTransform {
  public:
    /// Keeps the matrix and style (push()).
    ZScopedTransform() { zktoolkit::push(); }
    /// Puts them back (pop()).
    ~ZScopedTransform() { zktoolkit::pop(); }
    /// Not copyable.
    ZScopedTransform(const ZScopedTransform&) = delete;
    /// Not copy-assignable.
    ZScopedTransform& operator=(const ZScopedTransform&) = delete;
};
