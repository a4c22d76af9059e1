/*
 * Implements a rectangle stored as two opposite corners that need not be in order. Size, centre
 * and point tests accept either order as it stands, while overlap and bisection first sort the
 * corners of a copy, so the caller's rectangle keeps its own order.
 */
#include "geom/ZRect.h"

#include "zgl/zgl.h"

#include <cmath>
#include <iostream>
#include <utility>

// v must hold at least four values, in the order x1, y1, x2, y2.
void ZRect::loadMem(float* v) {
    x1 = v[0];
    y1 = v[1];
    x2 = v[2];
    y2 = v[3];
}

void ZRect::loadMem(int* v) {
    x1 = (float)v[0];
    y1 = (float)v[1];
    x2 = (float)v[2];
    y2 = (float)v[3];
}

void ZRect::copyFrom(ZRect r) {
    *this = r;
}

// Adds corner to corner and is not a union: (0, 0, 1, 1) plus (2, 2, 3, 3) is (2, 2, 4, 4).
ZRect ZRect::operator+(ZRect r) const {
    return ZRect(x1 + r.x1, y1 + r.y1, x2 + r.x2, y2 + r.y2);
}

ZRect ZRect::operator+(ZPoint p) const {
    return ZRect(x1 + p.x, y1 + p.y, x2 + p.x, y2 + p.y);
}

void ZRect::operator+=(ZPoint p) {
    x1 += p.x;
    y1 += p.y;
    x2 += p.x;
    y2 += p.y;
}

// A negative s reverses the order of the corners.
void ZRect::operator*=(float s) {
    x1 *= s;
    y1 *= s;
    x2 *= s;
    y2 *= s;
}

float ZRect::getWidth() const {
    return std::fabs(x1 - x2);
}
float ZRect::getHeight() const {
    return std::fabs(y1 - y2);
}

ZPoint ZRect::getCenter() const {
    return ZPoint((x1 + x2) / 2, (y1 + y2) / 2, 0);
}

ZPoint ZRect::point() const {
    return (ZPoint(x1, y1) + ZPoint(x2, y2)) * 0.5f;
}

namespace {

// v between a and b inclusive, in either order. Written as two positive
// comparisons so that a NaN is never between.
bool between(float v, float a, float b) {
    return (a <= v && v <= b) || (b <= v && v <= a);
}

} // namespace

bool ZRect::pointInside(ZPoint p) const {
    return between(p.x, x1, x2) && between(p.y, y1, y2);
}

bool ZRect::pointInside(ZPoint* p) const {
    return pointInside(*p);
}

bool ZRect::intersects(ZRect r) const {
    // r is already a copy, so only this rectangle needs one before sorting. The four tests look
    // for a gap on either axis and are strict, which is why shared edges count as overlap.
    ZRect a = *this;
    a.axisAlign();
    r.axisAlign();
    if (r.x1 > a.x2) return false;
    if (a.x1 > r.x2) return false;
    if (r.y1 > a.y2) return false;
    if (a.y1 > r.y2) return false;
    return true;
}

void ZRect::axisAlign() {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
}

void ZRect::bisect(ZRect source, ZRect* first, ZRect* second, bool splitX) const {
    ZRect c = source;
    c.axisAlign();
    if (splitX) {
        // Both halves use the same m, so they meet without a gap: x from 2 to 10 splits at 6.
        float m = c.getWidth() / 2.0f + c.x1;
        *first = ZRect(c.x1, c.y1, m, c.y2);
        *second = ZRect(m, c.y1, c.x2, c.y2);
    } else {
        float m = c.getHeight() / 2.0f + c.y1;
        *first = ZRect(c.x1, c.y1, c.x2, m);
        *second = ZRect(c.x1, m, c.x2, c.y2);
    }
}

void ZRect::glRect() const {
    zgl::rectf(x1, y1, x2, y2);
}

void ZRect::glVertex() const {
    point().glVertex();
}

void ZRect::println() const {
    std::cout << "ZRect( " << x1 << " , " << y1 << " , " << x2 << " , " << y2 << " )" << std::endl;
}
