// The corners and texture coordinates of one placed image: a w x h
// rectangle whose anchor point lands at (x, y), turned about that point.
// Shared by ZImage's placed drawing and ZImageBatch.
#pragma once

#include "geom/ZRect.h"

struct ZImageQuad {
    // Corners in drawUnitSquare's order (top-left, top-right, bottom-right,
    // bottom-left before turning), x and y each.
    float corners[8];
    float texCoords[8];
};

// source: the part of the image in image pixels (corners in either order),
// on a texture of side texSide. angle in radians, turning +x towards +y
// (clockwise on the screen, whose y points down). anchorX, anchorY: the
// point of the rectangle put at (x, y), as fractions of w and h.
ZImageQuad placeImageQuad(int texSide, const ZRect& source, float x, float y, float w, float h,
                          float angle, float anchorX, float anchorY);
