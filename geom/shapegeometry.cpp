// Shape vertices. Angles and offsets are worked in double precision and the
// points stored as floats.
#include "geom/shapegeometry.h"

#include "geom/tessellation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace zktoolkit {

namespace {

const double kTurn = 6.28318530717958647692;
const double kQuarter = kTurn / 4;
const float kMaxSegmentError = 0.25f; // pixels between an edge and the curve
const double kMiterLimit = 4;         // a corner's point at most 4 half-widths out

ZPoint at(double x, double y) {
    return ZPoint((float)x, (float)y);
}

int segmentsOrChosen(int segments, float radius, double sweep, int most = kMaxSegments) {
    if (segments > 0) return std::min(segments, most);
    return std::max(1, (int)std::ceil(circleSegments(radius) * std::fabs(sweep) / kTurn - 1e-9));
}

} // namespace

int circleSegments(float radius) {
    double r = std::fabs((double)radius);
    if (!(r > kMaxSegmentError)) return 8; // NaN too
    double n = std::ceil(kTurn / 2 / std::acos(1 - kMaxSegmentError / r));
    return (int)std::min((double)kMaxSegments, std::max(8.0, n));
}

std::vector<ZPoint> ellipsePoints(float cx, float cy, float rx, float ry, int segments) {
    if (segments <= 0) segments = circleSegments(std::max(std::fabs(rx), std::fabs(ry)));
    segments = std::clamp(segments, 3, kMaxSegments);
    std::vector<ZPoint> out;
    out.reserve(segments);
    for (int k = 0; k < segments; k++) {
        double a = kTurn * k / segments;
        out.push_back(at(cx + rx * std::cos(a), cy + ry * std::sin(a)));
    }
    return out;
}

std::vector<ZPoint> arcPoints(float cx, float cy, float rx, float ry, float start, float stop,
                              int segments) {
    // The sign of the sweep carries the direction. NaN has to be caught before the segment count
    // is worked out, since that converts the sweep to an int.
    double sweep = std::clamp((double)stop - start, -kTurn, kTurn);
    if (std::isnan(sweep)) return {};
    segments = segmentsOrChosen(segments, std::max(std::fabs(rx), std::fabs(ry)), sweep);
    std::vector<ZPoint> out;
    out.reserve(segments + 1);
    // The loop includes k = segments so that the stop angle gets its own point; a full turn
    // therefore comes back to its first point instead of stopping one short.
    for (int k = 0; k <= segments; k++) {
        double a = start + sweep * k / segments;
        out.push_back(at(cx + rx * std::cos(a), cy + ry * std::sin(a)));
    }
    return out;
}

std::vector<ZPoint> regularPolygonPoints(float cx, float cy, float r, int sides, float rotation) {
    std::vector<ZPoint> out;
    if (sides < 3) return out;
    sides = std::min(sides, kMaxSegments);
    out.reserve(sides);
    for (int k = 0; k < sides; k++) {
        double a = rotation + kTurn * k / sides;
        out.push_back(at(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    return out;
}

std::vector<ZPoint> rectPoints(float x, float y, float w, float h) {
    return {ZPoint(x, y), ZPoint(x + w, y), ZPoint(x + w, y + h), ZPoint(x, y + h)};
}

std::vector<ZPoint> roundedRectPoints(float x, float y, float w, float h, float radius,
                                      int segmentsPerCorner) {
    // A rectangle of negative size is the same one from its other corner.
    double left = std::min(x, x + w), top = std::min(y, y + h);
    double right = std::max(x, x + w), bottom = std::max(y, y + h);
    double r = std::clamp((double)radius, 0.0, std::min(right - left, bottom - top) / 2);
    if (!(r > 0))
        return rectPoints((float)left, (float)top, (float)(right - left), (float)(bottom - top));
    int n = segmentsOrChosen(segmentsPerCorner, (float)r, kQuarter, kMaxSegments / 4);
    // Each corner's centre and the angle its quarter turn starts at.
    const double corners[4][3] = {{right - r, top + r, -kQuarter},
                                  {right - r, bottom - r, 0},
                                  {left + r, bottom - r, kQuarter},
                                  {left + r, top + r, 2 * kQuarter}};
    std::vector<ZPoint> out;
    out.reserve(4 * ((size_t)n + 1));
    for (const auto& c : corners)
        for (int k = 0; k <= n; k++) {
            double a = c[2] + kQuarter * k / n;
            out.push_back(at(c[0] + r * std::cos(a), c[1] + r * std::sin(a)));
        }
    return out;
}

std::vector<ZPoint> convexTriangles(const std::vector<ZPoint>& outline) {
    std::vector<ZPoint> out;
    // Written as i + 1 < size because size - 1 would wrap round for an empty outline. Five points
    // give three triangles, fewer than three give none.
    for (size_t i = 1; i + 1 < outline.size(); i++)
        out.insert(out.end(), {outline[0], outline[i], outline[i + 1]});
    return out;
}

std::vector<ZPoint> pieTriangles(ZPoint centre, const std::vector<ZPoint>& arc) {
    std::vector<ZPoint> out;
    for (size_t i = 0; i + 1 < arc.size(); i++)
        out.insert(out.end(), {centre, arc[i], arc[i + 1]});
    return out;
}

std::vector<ZPoint> polygonTriangles(const std::vector<ZPoint>& outline) {
    return polygonTriangles(std::vector<std::vector<ZPoint>>{outline});
}

namespace {

struct Edge {
    ZPoint a, b;
    float left, right, low, high; // its bounding box
};

int side(ZPoint a, ZPoint b, ZPoint q) {
    double v = ((double)b.x - a.x) * ((double)q.y - a.y) - ((double)b.y - a.y) * ((double)q.x - a.x);
    return (v > 0) - (v < 0);
}

// Whether the two edges cross at a point inside both (not at an end).
bool cross(const Edge& e, const Edge& f) {
    return side(e.a, e.b, f.a) * side(e.a, e.b, f.b) < 0 &&
           side(f.a, f.b, e.a) * side(f.a, f.b, e.b) < 0;
}

} // namespace

bool polygonWithinCost(const std::vector<std::vector<ZPoint>>& contours, long* crossings) {
    std::vector<Edge> edges;
    for (const auto& contour : contours)
        for (size_t i = 0; i < contour.size(); i++) {
            ZPoint a = contour[i], b = contour[(i + 1) % contour.size()];
            if (!std::isfinite(a.x + a.y + b.x + b.y)) continue; // polygonTriangles refuses it
            edges.push_back({a, b, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y),
                             std::max(a.y, b.y)});
        }
    const double points = (double)std::max<size_t>(edges.size(), 1);
    const long most = (long)(kMaxPolygonCrossingWork / points);
    // A sweep from left to right: each edge is tested against the edges
    // whose x range it meets, found among those begun before it. Only
    // crossing edges are many (or long edges side by side); the count stops
    // past the bound, and past a budget of tests it gives up (within).
    std::sort(edges.begin(), edges.end(),
              [](const Edge& e, const Edge& f) { return e.left < f.left; });
    std::vector<const Edge*> open;
    long found = 0;
    double tests = 0;
    const double budget = 2e8;
    for (const Edge& e : edges) {
        size_t kept = 0;
        for (const Edge* f : open) {
            if (f->right < e.left) continue; // ended before e begins
            open[kept++] = f;
            if (f->high < e.low || f->low > e.high) continue;
            tests++;
            if (cross(e, *f) && ++found > most) break;
        }
        if (found > most || tests > budget) break;
        open.resize(kept);
        open.push_back(&e);
    }
    if (crossings) *crossings = found;
    return found <= most;
}

std::vector<ZPoint> polygonTriangles(const std::vector<std::vector<ZPoint>>& contours) {
    if (!polygonWithinCost(contours)) return {};
    // The tessellator reads coordinates as doubles, in place until it ends.
    std::vector<std::vector<std::array<double, 3>>> coords;
    size_t total = 0;
    for (const auto& contour : contours) {
        coords.emplace_back();
        for (const ZPoint& p : contour) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
            coords.back().push_back({p.x, p.y, 0.0});
        }
        total += contour.size();
    }
    if (total < 3) return {};

    std::deque<std::array<double, 3>> crossings; // vertices the tessellator makes, kept in place
    auto combine = [&](const double position[3], void* const*, const float*) -> void* {
        crossings.push_back({position[0], position[1], position[2]});
        return crossings.back().data();
    };
    auto polygon = [&](zgl::Tessellator* t, void* data) {
        zgl::tessBeginPolygon(t, data);
        for (auto& contour : coords) {
            zgl::tessBeginContour(t);
            for (auto& v : contour)
                zgl::tessVertex(t, v.data(), v.data());
            zgl::tessEndContour(t);
        }
        zgl::tessEndPolygon(t);
    };
    const double normal[3] = {0, 0, 1}; // the plane is known: no guessing from the points
    std::vector<void*> vertices;
    if (!tessellate(polygon, combine, true, normal, vertices)) return {};
    std::vector<ZPoint> triangles;
    triangles.reserve(vertices.size());
    for (void* v : vertices) {
        const double* p = static_cast<const double*>(v);
        triangles.push_back(at(p[0], p[1]));
    }
    return triangles;
}

namespace {

struct Vec {
    double x, y;
};

// The edge's direction turned a quarter turn from +x towards +y: an edge from (0, 0) to (10, 0)
// gives (0, 1). The points must differ, or len is 0; strokeTriangles drops repeats first for this
// reason.
Vec unitNormal(ZPoint a, ZPoint b) {
    double dx = (double)b.x - a.x, dy = (double)b.y - a.y, len = std::hypot(dx, dy);
    return {-dy / len, dx / len};
}

// The offset from a corner to the left edge of the line: along the bisector
// of the two edges' normals, long enough to keep the edges half apart.
Vec miterOffset(Vec in, Vec out, double half) {
    Vec sum = {in.x + out.x, in.y + out.y};
    double len = std::hypot(sum.x, sum.y);
    if (len < 1e-9) return {out.x * half, out.y * half}; // the line turns right back
    Vec dir = {sum.x / len, sum.y / len};
    // The dot product is the cosine of half the turn, and half divided by it reaches the point
    // where the two offset edges meet. A right-angled corner reaches 1.41 * half; the limit takes
    // over once the cosine drops below 1/4.
    double reach = std::min(half / (dir.x * out.x + dir.y * out.y), kMiterLimit * half);
    return {dir.x * reach, dir.y * reach};
}

} // namespace

std::vector<ZPoint> strokeTriangles(const std::vector<ZPoint>& points, float width, bool closed) {
    std::vector<ZPoint> pts;
    for (const ZPoint& p : points)
        if (pts.empty() || p.x != pts.back().x || p.y != pts.back().y) pts.push_back(p);
    // Removing one point is enough: repeats in a row are already gone, so the new last point
    // differs from the first.
    if (closed && pts.size() > 1 && pts.front().x == pts.back().x && pts.front().y == pts.back().y)
        pts.pop_back();
    if (pts.size() < 2 || !(width > 0)) return {};
    if (pts.size() == 2) closed = false; // there and back is the line itself

    // Edge s runs from point s to point s + 1; the index wraps to 0 only for the extra edge of a
    // closed line.
    size_t m = pts.size(), segments = closed ? m : m - 1;
    std::vector<Vec> normals(segments);
    for (size_t s = 0; s < segments; s++)
        normals[s] = unitNormal(pts[s], pts[(s + 1) % m]);
    double half = width / 2.0;
    std::vector<ZPoint> left(m), right(m);
    for (size_t i = 0; i < m; i++) {
        // An open line's ends use their single edge's normal, which makes them flat. Other points
        // lie between edges i - 1 and i; adding segments before the modulo keeps the unsigned
        // index from wrapping, so corner 0 of a closed square takes edges 3 and 0.
        Vec off;
        if (!closed && i == 0)
            off = {normals[0].x * half, normals[0].y * half};
        else if (!closed && i == m - 1)
            off = {normals[m - 2].x * half, normals[m - 2].y * half};
        else
            off = miterOffset(normals[(i + segments - 1) % segments], normals[i % segments], half);
        left[i] = at(pts[i].x + off.x, pts[i].y + off.y);
        right[i] = at(pts[i].x - off.x, pts[i].y - off.y);
    }
    std::vector<ZPoint> out;
    out.reserve(segments * 6);
    for (size_t s = 0; s < segments; s++) {
        size_t e = (s + 1) % m;
        // Neighbouring edges share the left and right points of their common corner, so the strip
        // has no gap there.
        out.insert(out.end(), {left[s], right[s], left[e], right[s], right[e], left[e]});
    }
    return out;
}

} // namespace zktoolkit
