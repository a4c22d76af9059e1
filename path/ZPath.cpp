// The path model: construction by deep copy, point ownership, reshaping,
// Bezier sampling, plain drawing and printing.
#include "path/ZPath.h"

#include "zgl/zgl.h"

#include <iostream>

#include "draw/FingerPrint.h"
#include "draw/utils.h"

ZPath::ZPath() {
    resetVars();
}

ZPath::ZPath(const std::vector<ZPoint*>& source) {
    resetVars();
    for (const ZPoint* p : source)
        points.push_back(new ZPoint(*p));
}

ZPath::ZPath(const std::deque<ZPoint*>& source) {
    resetVars();
    for (const ZPoint* p : source)
        points.push_back(new ZPoint(*p));
}

ZPath::ZPath(const ZPath* other) : ZPath(other->points) {}

ZPath::~ZPath() {
    for (ZPoint* p : points)
        delete p;
}

void ZPath::resetVars() {
    width = 1.5f;
    filled = true;
    outlined = false;
    weight = 10.0f;
    widthMode = 0;
}

void ZPath::reset() {
    while (!points.empty()) {
        delete points.back();
        points.pop_back();
    }
}

void ZPath::eatPointsFromBothEnds(int k) {
    for (int i = 0; i < k; i++) {
        if (!points.empty()) {
            delete points.front();
            points.pop_front();
        }
        if (!points.empty()) {
            delete points.back();
            points.pop_back();
        }
    }
}

void ZPath::operator+=(ZPoint p) {
    for (ZPoint* q : points)
        *q += p;
}

void ZPath::operator*=(ZPoint p) {
    for (ZPoint* q : points)
        *q *= p;
}

ZPoint ZPath::average() const {
    ZPoint sum(0, 0, 0);
    for (const ZPoint* q : points)
        sum += *q;
    return sum / (float)points.size();
}

void ZPath::shrink(float t) {
    if (points.empty()) return;
    ZPoint c = average();
    for (ZPoint* q : points)
        q->lerpSelfTo(c, t);
}

void ZPath::drink(FingerPoints table, int offset) {
    for (size_t i = 0; i < points.size(); i++)
        *points[i] += table[offset + (int)i];
}

void ZPath::melt(float t) {
    size_t n = points.size();
    for (size_t i = 0; i < n; i++) {
        ZPoint* p = points[i];
        // The predecessor has already moved in this sweep; the successor not.
        ZPoint prev = *points[i > 0 ? i - 1 : i];
        p->lerpSelfTo(prev, t);
        ZPoint next = *points[i + 1 < n ? i + 1 : i];
        p->lerpSelfTo(next, t);
    }
}

void ZPath::subdiv() {
    size_t n = points.size();
    if (n < 2) return;
    // Spread the existing points to the even slots, back to front, so the
    // original objects stay in the path; the odd slots get new midpoints.
    points.resize(2 * n - 1);
    for (size_t i = n; i-- > 0;) {
        points[2 * i] = points[i];
        if (i + 1 < n)
            points[2 * i + 1] = new ZPoint(points[2 * i]->lerpTo(*points[2 * i + 2], 0.5f));
    }
}

void ZPath::smooth(int n) {
    for (int i = 0; i < n; i++) {
        subdiv();
        melt(0.5f);
    }
}

void ZPath::fromBezier(ZPoint p0, ZPoint p1, ZPoint p2, ZPoint p3, int count) {
    std::vector<float> xs(count > 0 ? count : 0), ys(xs.size()), zs(xs.size());
    interpolateBezier(p0.x, p0.y, p0.z, p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, p3.x, p3.y, p3.z, count,
                      xs.data(), ys.data(), zs.data());
    // The ends are the control points themselves, not the first and last
    // samples (the accumulated parameter rarely reaches 1 exactly).
    points.push_back(new ZPoint(p0));
    for (int i = 1; i <= count - 2; i++)
        points.push_back(new ZPoint(xs[i], ys[i], zs[i]));
    points.push_back(new ZPoint(p3));
}

void ZPath::render() const {
    zgl::begin(zgl::LINE_STRIP);
    glVertex();
    zgl::end();
}

void ZPath::glVertex() const {
    for (const ZPoint* q : points)
        q->glVertex();
}

void ZPath::renderAsBezier(int count) const {
    if (points.size() < 4) return; // no curve without four control points
    ZPath curve;
    curve.fromBezier(*points[0], *points[1], *points[2], *points[3], count);
    curve.render();
}

void ZPath::println() const {
    std::cout << "ZPath( ";
    for (const ZPoint* q : points)
        std::cout << "ZPoint(" << q->x << " " << q->y << " " << q->z << ") ";
    std::cout << " ) " << std::endl;
}
