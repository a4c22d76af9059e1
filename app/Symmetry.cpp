/*
 * Maps a point to its place in a symmetry copy by mirroring or turning it about a centre. The
 * mode's value indexes the tables of names and counts, so the enum's order, both tables and next
 * must change together.
 */
#include "app/Symmetry.h"

#include <cmath>

namespace {

ZPoint mirrorX(ZPoint p, ZPoint c) {
    return ZPoint(2 * c.x - p.x, p.y, p.z);
}

ZPoint mirrorY(ZPoint p, ZPoint c) {
    return ZPoint(p.x, 2 * c.y - p.y, p.z);
}

// Quarter turns are exact: no trigonometry, so four of them give p back.
ZPoint quarterTurns(ZPoint p, ZPoint c, int turns) {
    float dx = p.x - c.x, dy = p.y - c.y;
    // One turn takes the offset (10, 0) to (0, 10), clockwise on screen since y points down.
    for (int i = 0; i < turns % 4; i++) {
        float t = dx;
        dx = -dy;
        dy = t;
    }
    return ZPoint(c.x + dx, c.y + dy, p.z);
}

ZPoint turn(ZPoint p, ZPoint c, double radians) {
    double dx = p.x - c.x, dy = p.y - c.y;
    double cs = std::cos(radians), sn = std::sin(radians);
    return ZPoint((float)(c.x + dx * cs - dy * sn), (float)(c.y + dx * sn + dy * cs), p.z);
}

} // namespace

Symmetry::Mode Symmetry::next(Mode m) {
    return m == Eight ? Off : (Mode)(m + 1);
}

const char* Symmetry::name(Mode m) {
    static const char* const names[] = {"off", "mirror", "4", "6", "8"};
    return names[m];
}

int Symmetry::transforms(Mode m) {
    static const int counts[] = {1, 2, 4, 6, 8};
    return counts[m];
}

ZPoint Symmetry::apply(Mode m, int k, ZPoint p, ZPoint c) {
    if (k == 0) return p;
    switch (m) {
    case Off:
        return p;
    case Mirror:
        return mirrorX(p, c);
    case Four:
        // k = 3 mirrors across both lines: about centre (400, 300), (100, 50) becomes (700, 550).
        return k == 1 ? mirrorX(p, c) : k == 2 ? mirrorY(p, c) : mirrorY(mirrorX(p, c), c);
    case Six:
        return turn(p, c, k * M_PI / 3);
    case Eight:
        // k = 5 mirrors first, then makes 5 / 2 = 2 quarter turns; k = 1 only mirrors.
        return quarterTurns(k % 2 ? mirrorX(p, c) : p, c, k / 2);
    }
    return p;
}
