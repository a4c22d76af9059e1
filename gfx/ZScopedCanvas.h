/// \file
/// Draws go to a canvas for the guard's scope (ZCanvas::begin and end).
#pragma once

#include "gfx/ZCanvas.h"

/// Begins the canvas when made and ends it when the scope ends.
/// \ingroup canvases
class ZScopedCanvas {
  public:
    explicit ZScopedCanvas(ZCanvas& canvas) : canvas(canvas) { canvas.begin(); }
    ~ZScopedCanvas() { canvas.end(); }
    ZScopedCanvas(const ZScopedCanvas&) = delete;
    ZScopedCanvas& operator=(const ZScopedCanvas&) = delete;

  private:
    ZCanvas& canvas;
};
