#include "gfx/ZImageQuad.h"

#include <algorithm>
#include <cmath>

namespace {

// The part [lo, hi] of the source range [from, to] that lies in [0, size],
// as fractions of the source range: 0 to 1 when it lies inside. A source of
// no extent is kept whole when it lies inside, else nothing. Returns false
// when nothing is left.
bool clipRange(float from, float to, float size, float* lo, float* hi, float* cutFrom,
               float* cutTo) {
    *cutFrom = std::max(from, 0.0f);
    *cutTo = std::min(to, size);
    if (!(*cutFrom <= *cutTo)) return false;
    if (!(to > from)) {
        *lo = 0, *hi = 1;
        return true;
    }
    *lo = (*cutFrom - from) / (to - from);
    *hi = (*cutTo - from) / (to - from);
    return true;
}

} // namespace

ZImageQuad placeImageQuad(int texSide, float columns, float rows, const ZRect& source, float x,
                          float y, float w, float h, float angle, float anchorX, float anchorY) {
    const float side = (float)texSide;
    float u0, u1, v0, v1, s0, s1, t0, t1;
    bool shown = clipRange(std::min(source.x1, source.x2), std::max(source.x1, source.x2),
                           columns, &u0, &u1, &s0, &s1) &&
                 clipRange(std::min(source.y1, source.y2), std::max(source.y1, source.y2), rows,
                           &v0, &v1, &t0, &t1);
    if (!shown) u0 = u1 = v0 = v1 = s0 = s1 = t0 = t1 = 0; // one point: nothing drawn
    const float c = (float)std::cos((double)angle), s = (float)std::sin((double)angle);
    const bool right[4] = {false, true, true, false}, down[4] = {false, false, true, true};
    ZImageQuad q;
    for (int i = 0; i < 4; i++) {
        float lx = ((right[i] ? u1 : u0) - anchorX) * w, ly = ((down[i] ? v1 : v0) - anchorY) * h;
        q.corners[2 * i] = x + lx * c - ly * s;
        q.corners[2 * i + 1] = y + lx * s + ly * c;
        q.texCoords[2 * i] = (right[i] ? s1 : s0) / side;
        q.texCoords[2 * i + 1] = (down[i] ? t1 : t0) / side;
    }
    return q;
}
