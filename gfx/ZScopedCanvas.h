/// \file
/// Draws go to a canvas for the guard's scope (ZCanvas::begin and end).
#pragma once

#include "gfx/ZCanvas.h"

/// Begins the canvas when made and ends it when the scope ends.
/// \ingroup canvases
class ZScopedCanvas {
  public:
    /// Begins the canvas (ZCanvas::begin).
    explicit ZScopedCanvas(ZCanvas& canvas) : canvas(canvas) { canvas.begin(); }
    /// Ends it (ZCanvas::end).
    ~ZScopedCanvas() { canvas.end(); }
    /// Not copyable.
    ZScopedCanvas(const ZScopedCanvas&) = delete;
    /// Not copy-assignable.
    ZScopedCanvas& operator=(const ZScopedCanvas&) = delete;

  private:
    ZCanvas& canvas;
};
