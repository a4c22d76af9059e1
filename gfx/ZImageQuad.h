// The corners and texture coordinates of one placed image: a w x h
// rectangle whose anchor point lands at (x, y), turned about that point.
// Shared by ZImage's placed drawing and ZImageBatch.
#pragma once

#include "geom/ZRect.h"

/// One placed image's corners and texture coordinates.
/// \ingroup images
struct ZImageQuad {
    /// Corners in drawUnitSquare's order (top-left, top-right, bottom-right,
    /// bottom-left before turning), x and y each.
    float corners[8];
    float texCoords[8]; ///< each corner's texture coordinates, s and t
};

/// The quad of an image placed as ZImage::drawPart places it.
// source: the part of the image in image pixels (corners in either order),
// of an image of columns x rows pixels on a texture of side texSide. The
// source is clipped to the image on every side alike: the w x h rectangle
// stands for the whole source, and only the part of it that shows the
// image's own pixels is drawn (none when the source lies outside the image:
// the corners then meet in one point). angle in radians, turning +x
// towards +y (clockwise on the screen, whose y points down). anchorX,
// anchorY: the point of the rectangle put at (x, y), as fractions of w and h.
ZImageQuad placeImageQuad(int texSide, float columns, float rows, const ZRect& source, float x,
                          float y, float w, float h, float angle, float anchorX, float anchorY);
