// The two styled drawings of a path: the width-varying ribbon (stroke) and
// the lit, twisting band (extrudePsychedelic).
#include <GL/gl.h>

#include <cmath>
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
    size_t m = rule.q.size();
    ZPoint plus, minus;

    if (filled) {
        glBegin(GL_TRIANGLE_STRIP);
        for (size_t k = 0; k < m; k++) {
            rule.sides(k, plus, minus);
            plus.glVertex();
            minus.glVertex();
        }
        glEnd();
    }
    if (outlined) {
        // Down one side from the first point, back up the other from the last.
        glBegin(GL_LINE_LOOP);
        for (size_t k = 0; k < m; k++) {
            rule.sides(k, plus, minus);
            minus.glVertex();
        }
        for (size_t k = m; k-- > 0;) {
            rule.sides(k, plus, minus);
            plus.glVertex();
        }
        glEnd();
    }
}

void ZPath::extrudePsychedelic() const {
    // Lit with light 0 and the current colour as material, for this band only.
    ZScopedCapability light0(GL_LIGHT0, true);
    ZScopedCapability lighting(GL_LIGHTING, true);
    ZScopedCapability colorMaterial(GL_COLOR_MATERIAL, true);
    glBegin(GL_TRIANGLE_STRIP);
    BandRule band(points, width);
    for (size_t i = 0; i < points.size(); i++) {
        ZPoint v = band.vertex(i);
        if (i > 0) {
            ZPoint normal = band.normal(i, v);
            glNormal3f(normal.x, normal.y, normal.z);
        }
        v.glVertex();
    }
    glEnd();
}

void ZPath::strokeStripVertices(std::vector<float>& out) const {
    if (points.size() <= 1) return;
    RibbonRule rule{points, points.size(), widthMode, width, weight};
    ZPoint plus, minus;
    for (size_t k = 0; k < points.size(); k++) {
        rule.sides(k, plus, minus);
        append(out, plus);
        append(out, minus);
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
