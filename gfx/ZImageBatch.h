/// \file
/// Many placements of one ZImage drawn in one draw: a sprite batch.
///
///   ZImageBatch batch(image);
///   for (...) batch.add(x, y);   // each frame, or once for a still layout
///   batch.draw();
///
/// Each placement is the square ZImage::draw() draws (the texture side S,
/// image's top-left at its (x, y) corner), as if the caller had translated by
/// (x, y, 0) and called draw(); it takes the current colour and blending the
/// same way. Cost: add() appends 4 vertices (16 floats, no GL call); draw()
/// makes a few GL state queries, one texture bind and one glDrawArrays for all
/// placements, however many, against one push, scale, list call (two binds,
/// one quad) and pop per placement with draw(). draw() leaves the texture
/// binding, the client arrays and the array buffer binding as it found them.
/// The picture is draw()'s except where float rounding moves a sample: a
/// channel by 1 or 2 at a few pixels (measured: 95 of 600,000 drawn).
#pragma once

#include <cstddef>

#include "gfx/ZDrawBatch.h"

class ZImage;

/// Many placements of one ZImage, drawn in one draw.
class ZImageBatch {
  public:
    /// The image must outlive the batch; its texture is the one bound at draw().
    explicit ZImageBatch(ZImage& image);

    /// One placement of side S (throws the int 0 for an image without a
    /// texture size, as draw() does).
    void add(float x, float y);
    /// One placement scaled to `side` units (the image covers its top-left
    /// columns / S x rows / S part, as in draw() under a scale of side / S).
    void add(float x, float y, float side);
    void clear();                                        ///< keeps the memory
    size_t size() const { return quads.vertices() / 4; } ///< placements
    void draw() const;                                   ///< all placements, in the order added

  private:
    ZImage& image;
    ZDrawBatch quads;
};
