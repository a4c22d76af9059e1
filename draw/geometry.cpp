#include "draw/geometry.h"

#include <algorithm>

namespace zktoolkit {

void interpolatePoints(float x1, float y1, float x2, float y2, float t, float* out) {
    interpolatePoints2(x1, y1, x2, y2, t, out[0], out[1]);
}

void interpolatePoints2(float x1, float y1, float x2, float y2, float t, float& outX, float& outY) {
    outX = (x2 - x1) * t + x1;
    outY = (y2 - y1) * t + y1;
}

void intersect_lines(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                     float* out) {
    intersect_lines2(x1, y1, x2, y2, x3, y3, x4, y4, out[0], out[1]);
}

void intersect_lines2(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                      float y4, float& outX, float& outY) {
    // Each line as y = m x + c; a vertical one gets a huge slope instead.
    const float vertical = 1e21f;
    float m1 = (x2 == x1) ? vertical : (y2 - y1) / (x2 - x1);
    float m2 = (x4 == x3) ? vertical : (y4 - y3) / (x4 - x3);
    float c1 = y1 - m1 * x1;
    float c2 = y3 - m2 * x3;
    // m x - y = -c for both lines, solved by Cramer's rule.
    float inv = 1 / (m2 - m1);
    outX = (c1 - c2) * inv;
    outY = (m2 * c1 - m1 * c2) * inv;
}

void quadstretch(float px, float py, float ox, float oy, float w, float h, float* xs, float* ys,
                 float* out) {
    float quad[8] = {xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], xs[3], ys[3]};
    quadStretch2(px, py, ox, oy, w, h, quad, out[0], out[1]);
}

void quadStretch2(float px, float py, float ox, float oy, float w, float h, float* quad,
                  float& outX, float& outY) {
    float u = (px - ox) / w;
    float v = (py - oy) / h;
    // The point's fractions along the top/bottom and the left/right edges;
    // the lines joining opposite edge points cross at the mapped point.
    float u0x, u0y, u1x, u1y, v0x, v0y, v1x, v1y;
    interpolatePoints2(quad[0], quad[1], quad[2], quad[3], u, u0x, u0y);
    interpolatePoints2(quad[6], quad[7], quad[4], quad[5], u, u1x, u1y);
    interpolatePoints2(quad[0], quad[1], quad[6], quad[7], v, v0x, v0y);
    interpolatePoints2(quad[2], quad[3], quad[4], quad[5], v, v1x, v1y);
    intersect_lines2(u0x, u0y, u1x, u1y, v0x, v0y, v1x, v1y, outX, outY);
}

namespace {

// False only when v lies strictly outside [min(a, b), max(a, b)]: a NaN never
// rejects.
bool notOutside(float v, float a, float b) {
    float lo = std::min(a, b), hi = std::max(a, b);
    return !(v > hi) && !(lo > v);
}

bool samePoint(float ax, float ay, float bx, float by) {
    return ax == bx && ay == by;
}

} // namespace

int intersectLineSegs(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                      float y4) {
    if (samePoint(x1, y1, x3, y3) || samePoint(x1, y1, x4, y4) || samePoint(x2, y2, x3, y3) ||
        samePoint(x2, y2, x4, y4))
        return 1;

    // Both on one vertical line: the supporting lines coincide and have no
    // slope, so compare the vertical extents directly.
    if (x1 == x2 && x3 == x4 && x1 == x3) {
        float lo1 = std::min(y1, y2), hi1 = std::max(y1, y2);
        float lo3 = std::min(y3, y4), hi3 = std::max(y3, y4);
        return (lo1 <= hi3 && lo3 <= hi1) ? 1 : 0;
    }

    float ix, iy;
    if (x1 == x2) {
        float m2 = (y3 - y4) / (x3 - x4);
        float c2 = y3 - m2 * x3;
        ix = x1;
        iy = m2 * x1 + c2;
    } else if (x3 == x4) {
        float m1 = (y1 - y2) / (x1 - x2);
        float c1 = y1 - m1 * x1;
        ix = x3;
        iy = m1 * x3 + c1;
    } else {
        float m1 = (y1 - y2) / (x1 - x2);
        float m2 = (y3 - y4) / (x3 - x4);
        if (m1 == m2) return 0; // parallel, collinear included
        float c1 = y1 - m1 * x1;
        float c2 = y3 - m2 * x3;
        ix = (c1 - c2) / (m2 - m1);
        iy = m1 * ix + c1;
    }

    if (!notOutside(ix, x1, x2)) return 0;
    if (!notOutside(ix, x3, x4)) return 0;
    if (!notOutside(iy, y1, y2)) return 0;
    if (!notOutside(iy, y3, y4)) return 0;
    return 1;
}

} // namespace zktoolkit
