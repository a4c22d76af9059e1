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
///
/// The placed calls (addAt, addPart) are ZImage::drawAt and drawPart per
/// placement: only the image's own texels, any size, angle and anchor, each
/// placement in the current colour at draw() or in a tint of its own. A
/// batch of only those, or of only the squares above, is one draw; where
/// they alternate, one draw per run of either kind (they sample different
/// textures, see ZImage.h).
#pragma once

#include <cstddef>
#include <vector>

#include "gfx/ZDrawBatch.h"
#include "geom/ZColor.h"
#include "geom/ZRect.h"

class ZImage;

/// Many placements of one ZImage, drawn in one draw.
/// \ingroup images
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
    /// One placement as ZImage::drawAt (see ZImage.h for x, y, w, h, the
    /// angle in radians and the anchor), in the current colour at draw().
    /// Unlike add() it does not throw for an image without a texture (draw()
    /// draws nothing then).
    void addAt(float x, float y, float w, float h, float angle = 0, float anchorX = 0,
               float anchorY = 0);
    /// The same in `tint`, which replaces the current colour for it.
    void addAt(float x, float y, float w, float h, float angle, float anchorX, float anchorY,
               const ZColor& tint);
    /// One placement as ZImage::drawPart: the part `source`, in image pixels.
    void addPart(const ZRect& source, float x, float y, float w, float h, float angle = 0,
                 float anchorX = 0, float anchorY = 0);
    /// The same in `tint`, which replaces the current colour for it.
    void addPart(const ZRect& source, float x, float y, float w, float h, float angle,
                 float anchorX, float anchorY, const ZColor& tint);
    void clear();                                        ///< keeps the memory
    size_t size() const { return quads.vertices() / 4; } ///< placements
    void draw() const;                                   ///< all placements, in the order added

  private:
    void addPlaced(const ZRect& source, float x, float y, float w, float h, float angle,
                   float anchorX, float anchorY, const float* tint);
    // Starts a run of squares (placed false) or placed images, unless the
    // last run is of that kind already.
    void continueRun(bool placed);

    struct Run {
        bool placed;        // sampled from the image's placement texture
        size_t firstVertex; // the run goes on to the next run's first vertex
    };
    ZImage& image;
    ZDrawBatch quads;
    std::vector<Run> runs;
    // Per vertex, once any placement has a tint: its colour, or a negative
    // red for the current colour at draw(); empty until then.
    std::vector<float> tints;
    mutable std::vector<float> colors; // tints with the current colour filled in
};
