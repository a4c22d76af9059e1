// The two styled drawings of a path: the width-varying ribbon (stroke) and
// the lit, twisting band (extrudePsychedelic).
#include "zgl/zgl.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <memory>

#include "path/ZPath.h"
#include "draw/ZScopedCapability.h"
#include "draw/utils.h"

namespace {

const float kQuarterTurn = 1.5707964f; // pi / 2 in single precision

ZPoint turned(const ZPoint* p, float angle, const ZPoint* centre) {
    ZPoint r = *p;
    r.rotateSelfZ(angle, *centre);
    return r;
}

// The two side points of point k of q, at the half-width of the path's rule.
// plus ends on the +pi/2 side of the point, minus on the -pi/2 side. Each
// point needs only its neighbours, so the ribbon is built without storing
// the sides: the vertex orders of the strip and the outline are kept.
struct RibbonRule {
    const std::deque<ZPoint*>& q;
    size_t pathCount; // the path's own point count (differs from q's for Bezier)
    int widthMode;
    float width, weight;

    void sides(size_t k, ZPoint& plus, ZPoint& minus) const {
        size_t m = q.size();
        const ZPoint* c = q[k];
        if (restsWithNeighbours(k)) {
            // Both sides land at distance h along +x (the direction of a
            // null offset), as the turns below would put them; a pointer at
            // rest makes long runs of such points, which need no trigonometry.
            float h = halfWidth(k, 0.0f);
            plus = *c;
            plus.x = (float)((double)c->x + h * 1.0);
            plus.y = (float)((double)c->y + h * 0.0);
            minus = plus;
            return;
        }
        // Raw sides: a is turned from the leaving direction by +pi/2 at the
        // first point, from the arriving one by -pi/2 at the last; interior
        // points take the mean of both. The offsets keep the segments' length.
        ZPoint a, b;
        if (k == 0) {
            a = turned(q[1], kQuarterTurn, c);
            b = turned(q[1], -kQuarterTurn, c);
        } else if (k == m - 1) {
            a = turned(q[m - 2], -kQuarterTurn, c);
            b = turned(q[m - 2], kQuarterTurn, c);
        } else {
            a = turned(q[k - 1], -kQuarterTurn, c);
            b = turned(q[k - 1], kQuarterTurn, c);
            a.lerpSelfTo(turned(q[k + 1], kQuarterTurn, c), 0.5f);
            b.lerpSelfTo(turned(q[k + 1], -kQuarterTurn, c), 0.5f);
        }
        float h = halfWidth(k, a.distanceFrom(b));
        // Each side lands at distance h beyond the centre from where it was,
        // so a ends on the -pi/2 side and b on the +pi/2 side.
        a.normalizeSelfFrom(*c, h);
        b.normalizeSelfFrom(*c, h);
        plus = b;
        minus = a;
    }

    // Whether point k and the neighbours its sides are turned from are one
    // and the same finite point, bit for bit (no coordinate -0, whose
    // differences could turn the side by pi): then both sides are found
    // without turning anything.
    bool restsWithNeighbours(size_t k) const {
        size_t m = q.size();
        const ZPoint* c = q[k];
        auto plain = [](float v) { return std::isfinite(v) && !(v == 0 && std::signbit(v)); };
        if (!plain(c->x) || !plain(c->y) || !plain(c->z)) return false;
        auto same = [c](const ZPoint* p) {
            return std::memcmp(&p->x, &c->x, sizeof(float)) == 0 &&
                   std::memcmp(&p->y, &c->y, sizeof(float)) == 0 &&
                   std::memcmp(&p->z, &c->z, sizeof(float)) == 0;
        };
        return (k == 0 || same(q[k - 1])) && (k == m - 1 || same(q[k + 1]));
    }

    // How many vertices of the filled strip to issue: all of them, or up to
    // the first of the run of identical vertices it ends with. Every
    // triangle after that has two equal corners, covers nothing under any
    // transform, and would only cost time (a button held still adds such
    // points every frame).
    size_t stripVertices() const {
        size_t m = q.size();
        ZPoint plus, minus, last, lastMinus;
        sides(m - 1, last, lastMinus);
        if (!identical(last, lastMinus)) return 2 * m;
        size_t run = m - 1; // the first point of the run
        while (run > 0) {
            sides(run - 1, plus, minus);
            if (!identical(plus, last) || !identical(minus, last)) break;
            run--;
        }
        return 2 * run + 1;
    }

    static bool identical(const ZPoint& a, const ZPoint& b) {
        return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 &&
               std::memcmp(&a.y, &b.y, sizeof(float)) == 0 &&
               std::memcmp(&a.z, &b.z, sizeof(float)) == 0;
    }

    float halfWidth(size_t k, float spacing) const {
        float n = (float)pathCount;
        float m = (float)q.size();
        float w = width, g = weight;
        if (widthMode == 0) {
            // Waist: widest at the ends, narrowest in the middle.
            float j = (float)k;
            float r = (float)(q.size() - 1 - k);
            return n * (w * g - ((j / m) * (r * w)) / m * w);
        }
        if (widthMode == 1) return (float)((double)(n * spacing) * 0.001); // spacing
        // Brush: wide where the points crowd, thin where the pointer was fast.
        double full = (double)(100.0f * w);
        return (float)(0.5 * std::fmax(1.0, full - std::fmin(full, (double)(2.0f * spacing))));
    }
};

// Vertex i of the psychedelic band of the points and its normal (the vertex
// less the previous point as stored, for i > 0).
struct BandRule {
    const std::deque<ZPoint*>& p;
    float radius;

    BandRule(const std::deque<ZPoint*>& points, float width)
        : p(points), radius((float)((double)points.size() * ((double)width * 0.4))) {}

    ZPoint vertex(size_t i) const {
        const float step = 3.16f; // just over pi: alternate sides, slowly turning into depth
        double phi = (double)((float)i * step);
        ZPoint v = *p[i];
        v += ZPoint((float)(radius * std::cos(phi)), 0, (float)(radius * std::sin(phi)));
        return v;
    }
    ZPoint normal(size_t i, const ZPoint& v) const { return v - *p[i - 1]; }
};

void append(std::vector<float>& out, const ZPoint& v) {
    out.push_back(v.x);
    out.push_back(v.y);
    out.push_back(v.z);
}

} // namespace

namespace {

// The ribbon of the rule's points: the filled strip (all of it, or the
// vertices that cover something) and the outline.
void drawRibbon(const RibbonRule& rule, bool filled, bool outlined, bool coveringOnly) {
    size_t m = rule.q.size();
    ZPoint plus, minus;
    if (filled) {
        size_t n = coveringOnly ? rule.stripVertices() : 2 * m;
        zgl::begin(zgl::TRIANGLE_STRIP);
        for (size_t k = 0; 2 * k < n; k++) {
            rule.sides(k, plus, minus);
            plus.glVertex();
            if (2 * k + 1 < n) minus.glVertex();
        }
        zgl::end();
    }
    if (outlined) {
        // Down one side from the first point, back up the other from the last.
        zgl::begin(zgl::LINE_LOOP);
        for (size_t k = 0; k < m; k++) {
            rule.sides(k, plus, minus);
            minus.glVertex();
        }
        for (size_t k = m; k-- > 0;) {
            rule.sides(k, plus, minus);
            plus.glVertex();
        }
        zgl::end();
    }
}

} // namespace

void ZPath::stroke(int count, bool asBezier) const {
    if (points.size() <= 1) return;
    if (asBezier && points.size() < 4) return; // no curve without four control points
    // The Bezier form follows samples of the first four points; otherwise
    // the ribbon reads the path's own points, which it leaves unchanged, so
    // the painter's strokes need no copy.
    std::unique_ptr<ZPath> curve;
    if (asBezier) {
        curve.reset(new ZPath());
        curve->fromBezier(*points[0], *points[1], *points[2], *points[3], count);
    }
    RibbonRule rule{curve ? curve->points : points, points.size(), widthMode, width, weight};
    drawRibbon(rule, filled, outlined, false);
}

void ZPath::strokeCovering() const {
    if (points.size() <= 1) return;
    drawRibbon(RibbonRule{points, points.size(), widthMode, width, weight}, filled, outlined,
               rasterizing());
}

bool ZPath::rasterizing() {
    int mode = zgl::RENDER;
    zgl::getIntegerv(zgl::RENDER_MODE, &mode);
    return mode == zgl::RENDER;
}

void ZPath::extrudePsychedelic() const {
    // Lit with light 0 and the current colour as material, for this band only.
    ZScopedCapability light0(zgl::LIGHT0, true);
    ZScopedCapability lighting(zgl::LIGHTING, true);
    ZScopedCapability colorMaterial(zgl::COLOR_MATERIAL, true);
    zgl::begin(zgl::TRIANGLE_STRIP);
    BandRule band(points, width);
    for (size_t i = 0; i < points.size(); i++) {
        ZPoint v = band.vertex(i);
        if (i > 0) {
            ZPoint normal = band.normal(i, v);
            zgl::normal3f(normal.x, normal.y, normal.z);
        }
        v.glVertex();
    }
    zgl::end();
}

void ZPath::strokeStripVertices(std::vector<float>& out, bool coveringOnly) const {
    if (points.size() <= 1) return;
    RibbonRule rule{points, points.size(), widthMode, width, weight};
    ZPoint plus, minus;
    size_t n = coveringOnly ? rule.stripVertices() : 2 * points.size();
    for (size_t k = 0; 2 * k < n; k++) {
        rule.sides(k, plus, minus);
        append(out, plus);
        if (2 * k + 1 < n) append(out, minus);
    }
}

void ZPath::psychedelicVertices(std::vector<float>& out, std::vector<float>& normals) const {
    BandRule band(points, width);
    for (size_t i = 0; i < points.size(); i++) {
        ZPoint v = band.vertex(i);
        append(normals, i > 0 ? band.normal(i, v) : ZPoint(0, 0, 0));
        append(out, v);
    }
}
