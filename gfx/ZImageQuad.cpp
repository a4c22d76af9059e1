/*
 * Computes where a placed image's four corners land and which part of the texture each one
 * samples, using plain arithmetic without GL calls.
 */
#include "gfx/ZImageQuad.h"

#include <algorithm>
#include <cmath>

ZImageQuad placeImageQuad(int texSide, const ZRect& source, float x, float y, float w, float h,
                          float angle, float anchorX, float anchorY) {
    const float side = (float)texSide;
    // Sorting the source corners means a reversed source does not mirror the image.
    const float s0 = std::min(source.x1, source.x2) / side,
                s1 = std::max(source.x1, source.x2) / side;
    const float t0 = std::min(source.y1, source.y2) / side,
                t1 = std::max(source.y1, source.y2) / side;
    const float c = (float)std::cos((double)angle), s = (float)std::sin((double)angle);
    const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    ZImageQuad q;
    for (int i = 0; i < 4; i++) {
        // With w = 100, h = 50 and a centre anchor, corner 0 is (-50, -25); a quarter turn moves
        // it to (x + 25, y - 50).
        float lx = (u[i] - anchorX) * w, ly = (v[i] - anchorY) * h;
        q.corners[2 * i] = x + lx * c - ly * s;
        q.corners[2 * i + 1] = y + lx * s + ly * c;
        q.texCoords[2 * i] = u[i] ? s1 : s0;
        q.texCoords[2 * i + 1] = v[i] ? t1 : t0;
    }
    return q;
}
