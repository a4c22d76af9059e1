/// \file
/// The current fill colour, stroke colour and stroke weight that the styled
/// shapes of gfx/shapes.h (circle, rect, line, ...) draw with, so that a
/// filled and outlined shape is one call:
///     zktoolkit::fill(1, 0.8f, 0);    // orange inside
///     zktoolkit::stroke(0);           // a black outline
///     zktoolkit::strokeWeight(3);     // 3 units wide
///     zktoolkit::circle(200, 150, 40);
/// A program starts with a white fill and a black stroke 1 unit wide. The
/// drawX calls of shapes.h, text and images do not use this style: they
/// draw in GL's current colour as they always have. push() and pop()
/// (gfx/transforms.h) keep and restore the style with the matrix.
#pragma once

#include "geom/ZColor.h"

/// A fill, a stroke and the stroke's weight; a part that is off is not drawn.
/// \ingroup shapes
struct ZStyle {
    bool filled = true;                      ///< the inside is drawn
    ZColor fillColor = ZColor(1, 1, 1, 1);   ///< the inside's colour
    bool stroked = true;                     ///< the outline is drawn
    ZColor strokeColor = ZColor(0, 0, 0, 1); ///< the outline's colour
    float weight = 1; ///< the stroke's width in units, centred on the outline
};

namespace zktoolkit {
/// Fills the styled shapes from now on in colour.
void fill(const ZColor& colour);
/// Fills in a grey (0 black, 1 white), alpha opaque unless given.
void fill(float grey, float alpha = 1);
/// Fills in (r, g, b), alpha opaque unless given, each 0 to 1.
void fill(float r, float g, float b, float alpha = 1);
/// Leaves the styled shapes' insides undrawn.
void noFill();
/// Outlines the styled shapes, and draws lines, in colour from now on.
void stroke(const ZColor& colour);
/// Outlines in a grey, alpha opaque unless given.
void stroke(float grey, float alpha = 1);
/// Outlines in (r, g, b), alpha opaque unless given.
void stroke(float r, float g, float b, float alpha = 1);
/// Draws no outlines and no lines.
void noStroke();
/// The stroke's width in units (a weight of 0 or less, or one that is not a
/// number, draws no stroke).
void strokeWeight(float weight);
/// The style in force.
const ZStyle& currentStyle();
/// Puts a whole style in force (as one kept from currentStyle()).
void setStyle(const ZStyle& style);
} // namespace zktoolkit
