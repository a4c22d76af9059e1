// The shapes' vertices, without GL: counts chosen from the size, points on
// the curves, arc ends, filled areas and line widths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geom/shapegeometry.h"
#include "tests/support/Scribble.h"

namespace {

using namespace zktoolkit;

const double kPi = 3.14159265358979323846;

double distance(ZPoint p, double x, double y) {
    return std::hypot(p.x - x, p.y - y);
}

// The summed area of a triangle list, each triangle counted positive.
double trianglesArea(const std::vector<ZPoint>& t) {
    double area = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        area += std::fabs((double)(t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                          (double)(t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) /
                2;
    return area;
}

// The area of a simple outline (shoelace).
double outlineArea(const std::vector<ZPoint>& p) {
    double twice = 0;
    for (size_t i = 0; i < p.size(); i++) {
        const ZPoint &a = p[i], &b = p[(i + 1) % p.size()];
        twice += (double)a.x * b.y - (double)b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// The largest distance from the true circle of radius r round (cx, cy) to
// the middle of an edge of the outline.
double largestEdgeError(const std::vector<ZPoint>& p, double cx, double cy, double r) {
    double worst = 0;
    for (size_t i = 0; i < p.size(); i++) {
        const ZPoint &a = p[i], &b = p[(i + 1) % p.size()];
        worst = std::fmax(worst, r - std::hypot((a.x + b.x) / 2 - cx, (a.y + b.y) / 2 - cy));
    }
    return worst;
}

TEST(ShapeGeometry, SegmentsGrowWithTheRadiusWithinTheirLimits) {
    EXPECT_EQ(circleSegments(0), 8);
    EXPECT_EQ(circleSegments(2), 8);
    EXPECT_EQ(circleSegments(NAN), 8);
    EXPECT_EQ(circleSegments(1e9f), 1024);
    EXPECT_EQ(circleSegments(-50), circleSegments(50));
    int last = 0;
    for (float r : {10.0f, 50.0f, 100.0f, 400.0f, 2000.0f}) {
        SCOPED_TRACE(r);
        int n = circleSegments(r);
        EXPECT_GT(n, last);
        last = n;
        // Few enough to be cheap, enough that no edge is visible as one.
        std::vector<ZPoint> circle = ellipsePoints(0, 0, r, r);
        EXPECT_EQ((int)circle.size(), n);
        EXPECT_LE(largestEdgeError(circle, 0, 0, r), 0.25 + 1e-3 * r / 1000);
        EXPECT_GT(largestEdgeError(circle, 0, 0, r), 0.1);
    }
}

TEST(ShapeGeometry, EllipsePointsLieOnTheEllipseFromAngleZeroTowardsPlusY) {
    std::vector<ZPoint> e = ellipsePoints(100, 50, 40, 20, 12);
    ASSERT_EQ(e.size(), 12u);
    EXPECT_NEAR(e[0].x, 140, 1e-4);
    EXPECT_NEAR(e[0].y, 50, 1e-4);
    EXPECT_NEAR(e[3].x, 100, 1e-4); // a quarter turn on: straight below on screen
    EXPECT_NEAR(e[3].y, 70, 1e-4);
    for (const ZPoint& p : e) {
        double u = (p.x - 100) / 40, v = (p.y - 50) / 20;
        EXPECT_NEAR(u * u + v * v, 1, 1e-5);
        EXPECT_EQ(p.z, 0);
    }
    // Asked counts below a triangle still make one.
    EXPECT_EQ(ellipsePoints(0, 0, 5, 5, 1).size(), 3u);
    // Filled: the area of the polygon of its points.
    EXPECT_NEAR(trianglesArea(convexTriangles(e)), outlineArea(e), 1e-2);
    // Chosen segments: within a quarter pixel of the curve all round, so
    // short of the true area by less than a quarter pixel times its length.
    double area = trianglesArea(convexTriangles(ellipsePoints(0, 0, 40, 20)));
    double perimeter = 2 * kPi * std::sqrt((40 * 40 + 20 * 20) / 2.0);
    EXPECT_LT(area, kPi * 40 * 20);
    EXPECT_GT(area, kPi * 40 * 20 - 0.25 * perimeter);
}

TEST(ShapeGeometry, ArcsRunFromStartToStopEitherWay) {
    struct Case {
        float start, stop;
        int segments;
        size_t points;
    } cases[] = {
        {0, (float)kPi / 2, 4, 5},
        {(float)kPi, 0, 6, 7},         // backwards
        {0, (float)kPi / 2, 0, 0},     // count from the size: checked below
        {1, 1 + 4 * (float)kPi, 0, 0}, // more than a turn: one turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.stop);
        std::vector<ZPoint> a = arcPoints(10, 20, 100, 100, c.start, c.stop, c.segments);
        if (c.points) {
            EXPECT_EQ(a.size(), c.points);
        }
        double stop = std::fmin(c.stop, c.start + 2 * kPi);
        EXPECT_NEAR(a.front().x, 10 + 100 * std::cos(c.start), 1e-3);
        EXPECT_NEAR(a.front().y, 20 + 100 * std::sin(c.start), 1e-3);
        EXPECT_NEAR(a.back().x, 10 + 100 * std::cos(stop), 1e-3);
        EXPECT_NEAR(a.back().y, 20 + 100 * std::sin(stop), 1e-3);
        for (const ZPoint& p : a)
            EXPECT_NEAR(distance(p, 10, 20), 100, 1e-3);
    }
    // A quarter of a circle takes about a quarter of the circle's segments.
    int quarter = (int)arcPoints(0, 0, 100, 100, 0, (float)kPi / 2).size() - 1;
    EXPECT_NEAR(quarter, circleSegments(100) / 4.0, 1);
    // A full turn: the last point is the first again.
    std::vector<ZPoint> turn = arcPoints(0, 0, 50, 50, 1, 1 + 4 * (float)kPi);
    EXPECT_EQ((int)turn.size() - 1, circleSegments(50));
    // A pie slice of a quarter circle covers a quarter of its area.
    double pie = trianglesArea(pieTriangles(ZPoint(0, 0), arcPoints(0, 0, 100, 100, 0, kPi / 2)));
    EXPECT_LT(pie, kPi * 100 * 100 / 4);
    EXPECT_GT(pie, kPi * 100 * 100 / 4 - 0.25 * kPi * 100 / 2);
    EXPECT_TRUE(arcPoints(0, 0, 10, 10, 0, NAN).empty());
}

TEST(ShapeGeometry, RegularPolygonCornersStartAtTheRotation) {
    std::vector<ZPoint> hex = regularPolygonPoints(0, 0, 10, 6, (float)(-kPi / 2));
    ASSERT_EQ(hex.size(), 6u);
    EXPECT_NEAR(hex[0].x, 0, 1e-5); // straight up on screen
    EXPECT_NEAR(hex[0].y, -10, 1e-5);
    for (const ZPoint& p : hex)
        EXPECT_NEAR(distance(p, 0, 0), 10, 1e-5);
    EXPECT_NEAR(trianglesArea(convexTriangles(hex)), 3 * std::sqrt(3.0) / 2 * 100, 1e-3);
    EXPECT_TRUE(regularPolygonPoints(0, 0, 10, 2).empty());
    EXPECT_TRUE(convexTriangles(regularPolygonPoints(0, 0, 10, 2)).empty());
}

TEST(ShapeGeometry, RoundedRectCornersAreQuarterCircles) {
    const float x = 10, y = 20, w = 100, h = 50, r = 10;
    std::vector<ZPoint> p = roundedRectPoints(x, y, w, h, r, 4);
    ASSERT_EQ(p.size(), 20u);
    // From the end of the top edge, clockwise on screen.
    EXPECT_NEAR(p[0].x, x + w - r, 1e-4);
    EXPECT_NEAR(p[0].y, y, 1e-4);
    EXPECT_NEAR(p[4].x, x + w, 1e-4);
    EXPECT_NEAR(p[4].y, y + r, 1e-4);
    EXPECT_NEAR(p[5].x, x + w, 1e-4); // the right edge runs from 4 to 5
    EXPECT_NEAR(p[5].y, y + h - r, 1e-4);
    const float centres[4][2] = {
        {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int c = 0; c < 4; c++)
        for (int k = 0; k <= 4; k++) {
            const ZPoint& q = p[c * 5 + k];
            EXPECT_NEAR(distance(q, centres[c][0], centres[c][1]), r, 1e-4);
            EXPECT_GE(q.x, x - 1e-4);
            EXPECT_LE(q.x, x + w + 1e-4);
            EXPECT_GE(q.y, y - 1e-4);
            EXPECT_LE(q.y, y + h + 1e-4);
        }
    // The area: the rectangle less the corners outside the quarter polygons.
    double corner =
        r * r - 4 * (r * r * std::sin(kPi / 8) / 2); // square less the fan's 4 triangles
    EXPECT_NEAR(trianglesArea(convexTriangles(p)), w * h - 4 * corner, 1e-2);

    struct Case {
        float w, h, radius;
        size_t points;
        float firstX;
    } cases[] = {
        {100, 40, 50, 12, 80},  // radius held to half the shorter side: 20
        {100, 40, 0, 4, 0},     // no rounding: the four corners
        {-100, 40, 10, 12, 90}, // negative width: the same rectangle from its right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " r " << c.radius);
        std::vector<ZPoint> q = roundedRectPoints(c.w < 0 ? 100 : 0, 0, c.w, c.h, c.radius, 2);
        EXPECT_EQ(q.size(), c.points);
        EXPECT_NEAR(q[0].x, c.firstX, 1e-4);
        EXPECT_NEAR(q[0].y, 0, 1e-4);
    }
}

// A count given is held to the most a chosen count reaches, so a huge one
// costs what the largest circle does (the sketch tests try INT_MAX under a
// memory limit); counts up to it are kept as given.
TEST(ShapeGeometry, SegmentCountsGivenAreHeldToTheirLimits) {
    struct Case {
        const char* shape;
        int segments;
        size_t points;
    } cases[] = {
        {"ellipse", 5000, kMaxSegments},
        {"ellipse", kMaxSegments, kMaxSegments},
        {"ellipse", 1, 3},
        {"arc", 5000, kMaxSegments + 1},
        {"arc", 700, 701},
        {"polygon", 5000, kMaxSegments},
        {"polygon", 1000, 1000},
        {"rounded", 5000, 4 * (kMaxSegments / 4 + 1)},
        {"rounded", 100, 4 * 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape << " " << c.segments);
        std::string shape = c.shape;
        std::vector<ZPoint> p = shape == "ellipse" ? ellipsePoints(0, 0, 50, 30, c.segments)
                                : shape == "arc" ? arcPoints(0, 0, 50, 50, 0, 3, c.segments)
                                : shape == "polygon"
                                    ? regularPolygonPoints(0, 0, 50, c.segments)
                                    : roundedRectPoints(0, 0, 100, 60, 20, c.segments);
        EXPECT_EQ(p.size(), c.points);
    }
}

TEST(ShapeGeometry, ConcaveAndCrossingPolygonsFillTheirInside) {
    // An L: concave at (10, 10).
    std::vector<ZPoint> ell = {{0, 0}, {10, 0}, {10, 10}, {30, 10}, {30, 20}, {0, 20}};
    std::vector<ZPoint> t = polygonTriangles(ell);
    EXPECT_EQ(t.size() % 3, 0u);
    EXPECT_NEAR(trianglesArea(t), 400, 1e-3); // a fan from the first point would give more
    EXPECT_GT(trianglesArea(convexTriangles(ell)), 400);

    // A five-pointed star drawn in one stroke: its middle winds twice, so
    // only the five points are inside.
    std::vector<ZPoint> star;
    for (int k = 0; k < 5; k++) {
        double a = -kPi / 2 + k * 4 * kPi / 5;
        star.push_back(ZPoint((float)(100 * std::cos(a)), (float)(100 * std::sin(a))));
    }
    double outer = 100, inner = outer * std::cos(2 * kPi / 5) / std::cos(kPi / 5);
    double pentagon = 5 * inner * inner * std::sin(2 * kPi / 5) / 2;
    double wholeStar = 5 * outer * inner * std::sin(kPi / 5);
    EXPECT_NEAR(trianglesArea(polygonTriangles(star)), wholeStar - pentagon, 0.05);

    // A square with a square hole.
    std::vector<std::vector<ZPoint>> ring = {{{0, 0}, {40, 0}, {40, 40}, {0, 40}},
                                             {{10, 10}, {30, 10}, {30, 30}, {10, 30}}};
    EXPECT_NEAR(trianglesArea(polygonTriangles(ring)), 1600 - 400, 1e-3);

    EXPECT_TRUE(polygonTriangles(std::vector<ZPoint>{{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(polygonTriangles(std::vector<ZPoint>{{0, 0}, {10, 0}, {NAN, 5}}).empty());
}

// The tessellator's time grows with a polygon's crossings times its points:
// past kMaxPolygonCrossingWork the polygon is refused before it is handed
// over, counted only as far as the bound.
TEST(ShapeGeometry, PolygonsCrossingThemselvesPastTheBoundAreRefused) {
    const float nan = NAN;
    struct Case {
        const char* what;
        std::vector<ZPoint> outline;
        bool within;
        long crossings;
    } cases[] = {
        {"a square", {ZPoint(0, 0), ZPoint(10, 0), ZPoint(10, 10), ZPoint(0, 10)}, true, 0},
        {"a five-pointed star",
         {ZPoint(50, 0), ZPoint(79, 90), ZPoint(2, 35), ZPoint(98, 35), ZPoint(21, 90)}, true, 5},
        {"a bow tie touching at a corner",
         {ZPoint(0, 0), ZPoint(10, 10), ZPoint(20, 0), ZPoint(20, 20), ZPoint(10, 10),
          ZPoint(0, 20)},
         true, 0},
        {"a NaN among the points", {ZPoint(0, 0), ZPoint(nan, 0), ZPoint(10, 10)}, true, 0},
        {"a 600-point scribble", seededScribble(600), true, 44237}, // as all pairs tested say
        {"a 3,000-point scribble", seededScribble(3000), false, 33334},
        {"a 100,000-point scribble", seededScribble(100000), false, 1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        long crossings = -1;
        EXPECT_EQ(polygonWithinCost({c.outline}, &crossings), c.within);
        EXPECT_EQ(crossings, c.crossings);
        if (!c.within) {
            EXPECT_TRUE(polygonTriangles(c.outline).empty());
        }
    }
}

TEST(ShapeGeometry, StrokesAreAsWideAsAsked) {
    // A line from a to b: a rectangle width wide, flat at both ends.
    ZPoint a(10, 10), b(40, 50); // 50 long
    std::vector<ZPoint> line = strokeTriangles({a, b}, 6);
    ASSERT_EQ(line.size(), 6u);
    EXPECT_NEAR(trianglesArea(line), 50 * 6, 1e-3);
    for (const ZPoint& p : line) {
        // 3 from the line through a and b, and over a or b.
        double across = std::fabs((p.x - a.x) * 40 - (p.y - a.y) * 30) / 50;
        EXPECT_NEAR(across, 3, 1e-4);
        EXPECT_NEAR(std::fmin(distance(p, a.x, a.y), distance(p, b.x, b.y)), 3, 1e-4);
    }

    struct Case {
        const char* name;
        std::vector<ZPoint> points;
        float width;
        bool closed;
        double area;
    } cases[] = {
        // Mitred corners: the outline of a square is exactly a square ring.
        {"closed square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 10, true, 110 * 110 - 90 * 90},
        {"closed, last point repeating the first",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}},
         10,
         true,
         110 * 110 - 90 * 90},
        {"open corner", {{0, 0}, {100, 0}, {100, 100}}, 10, false, 2 * 100 * 10},
        {"repeated points", {{0, 0}, {0, 0}, {50, 0}, {50, 0}}, 4, false, 200},
        {"one point", {{5, 5}}, 4, false, 0},
        {"no width", {{0, 0}, {50, 0}}, 0, false, 0},
        {"NaN width", {{0, 0}, {50, 0}}, NAN, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(trianglesArea(strokeTriangles(c.points, c.width, c.closed)), c.area, 1e-2);
    }

    // A hairpin turn: the corner's point is cut back to 4 half-widths, not
    // thrown some 1000 units out.
    std::vector<ZPoint> hairpin = strokeTriangles({{0, 0}, {100, 0}, {0, 1}}, 10);
    for (const ZPoint& p : hairpin)
        EXPECT_LE(p.x, 100 + 4 * 5 + 1e-3);
}

} // namespace
