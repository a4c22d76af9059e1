/*
 * Checks interpolation between points, the crossing of two lines, the mapping of a rectangle onto
 * a quadrilateral, and whether two segments meet. The first three exist in two forms, one filling
 * an array and one setting references. For crossings and mappings both forms get the same input
 * and must agree exactly, while the expected position is only held to 1e-3.
 */
#include <gtest/gtest.h>

#include "draw/geometry.h"

using namespace zktoolkit;

namespace {

TEST(Geometry, InterpolatePointsBothForms) {
    float out[2];
    interpolatePoints(0, 0, 10, 20, 0.25f, out);
    EXPECT_FLOAT_EQ(out[0], 2.5f);
    EXPECT_FLOAT_EQ(out[1], 5);
    float x, y;
    // x is 4 + 1.5 * (0 - 4) = -2 and y is -2 + 1.5 * (2 + 2) = 4.
    interpolatePoints2(4, -2, 0, 2, 1.5f, x, y); // t outside [0, 1] extrapolates
    EXPECT_FLOAT_EQ(x, -2);
    EXPECT_FLOAT_EQ(y, 4);
}

TEST(Geometry, IntersectLines) {
    struct Case {
        // Two points of the first line, then two of the second, each as x, y. In the last case y =
        // 1 + x/2 meets y = 5 - 2x at x = 1.6.
        float l[8];
        float x, y;
    } cases[] = {
        {{0, 0, 2, 2, 0, 2, 2, 0}, 1, 1},
        {{1, 0, 1, 5, 0, 2, 5, 2}, 1, 2},                // vertical first line
        {{0, 2, 5, 2, 1, 0, 1, 5}, 1, 2},                // vertical second line
        {{700, 0, 700, 900, 0, 0, 1400, 900}, 700, 450}, // screen-sized coordinates
        {{0, 1, 4, 3, 0, 5, 4, -3}, 1.6f, 1.8f},
    };
    for (auto& c : cases) {
        const float* l = c.l;
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // No case expects -1, so an output left unwritten fails.
        float out[2] = {-1, -1};
        intersect_lines(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], out);
        EXPECT_NEAR(out[0], c.x, 1e-3);
        EXPECT_NEAR(out[1], c.y, 1e-3);
        float x, y;
        intersect_lines2(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], x, y);
        EXPECT_EQ(x, out[0]);
        EXPECT_EQ(y, out[1]);
    }
}

// Corners run top left, top right, bottom right, bottom left. The trapezoid widens from 0..10 at
// the top to -10..20 at the bottom, so halfway down it spans -5..15 and source x 0 lands on -5.
TEST(Geometry, QuadStretchIdentityAndTrapezoid) {
    float sx[] = {0, 10, 10, 0}, sy[] = {0, 0, 10, 10};
    float tx[] = {0, 10, 20, -10}, ty[] = {0, 0, 10, 10};
    struct Case {
        float* xs;
        float* ys;
        float px, py, x, y;
    } cases[] = {
        {sx, sy, 5, 5, 5, 5},     {sx, sy, 2, 7, 2, 7},     {tx, ty, 5, 10, 5, 10},
        {tx, ty, 0, 10, -10, 10}, {tx, ty, 10, 10, 20, 10}, {tx, ty, 0, 0, 0, 0},
        {tx, ty, 5, 5, 5, 5},     {tx, ty, 0, 5, -5, 5}, // halfway down the slanted left edge
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        float out[2];
        quadstretch(c.px, c.py, 0, 0, 10, 10, c.xs, c.ys, out);
        EXPECT_NEAR(out[0], c.x, 1e-3);
        EXPECT_NEAR(out[1], c.y, 1e-3);
        // The second form takes the same corners as x, y pairs in one array instead of two
        // separate arrays.
        float quad[8];
        for (int i = 0; i < 4; i++) {
            quad[2 * i] = c.xs[i];
            quad[2 * i + 1] = c.ys[i];
        }
        float x, y;
        quadStretch2(c.px, c.py, 0, 0, 10, 10, quad, x, y);
        EXPECT_EQ(x, out[0]);
        EXPECT_EQ(y, out[1]);
    }
}

// Less the origin (100, 200) the point is (5, 10), the middle of the bottom edge, which lies
// halfway between -10 and 20.
TEST(Geometry, QuadStretchUsesTheSourceOrigin) {
    float xs[] = {0, 10, 20, -10}, ys[] = {0, 0, 10, 10};
    float out[2];
    quadstretch(105, 210, 100, 200, 10, 10, xs, ys, out);
    EXPECT_NEAR(out[0], 5, 1e-3);
    EXPECT_NEAR(out[1], 10, 1e-3);
}

// Touching at an end counts as meeting. The line through (0, 0) and (2, 2) reaches x = 3 at (3,
// 3), beyond the segment, so the result is 0; against x = 2 it is the end point itself, so 1. Each
// pair is also tried with the segments swapped, since vertical ones appear in either place.
TEST(Geometry, IntersectLineSegs) {
    struct Case {
        float s[8];
        int meet;
        const char* what;
    } cases[] = {
        {{0, 0, 2, 2, 0, 2, 2, 0}, 1, "crossing"},
        {{0, 0, 1, 1, 1, 1, 5, 0}, 1, "shared end point"},
        {{1, 1, 0, 0, 5, 0, 1, 1}, 1, "shared end point, reversed"},
        {{0, 0, 2, 0, 1, 0, 3, 0}, 0, "collinear overlapping, no shared end"},
        {{0, 0, 2, 0, 2, 0, 3, 0}, 1, "collinear meeting at an end"},
        {{0, 0, 2, 2, 3, 0, 3, 5}, 0, "lines meet outside the first segment"},
        {{0, 0, 2, 2, 2, 0, 2, 5}, 1, "lines meet at an end of the first segment"},
        {{3, 0, 3, 5, 0, 0, 2, 2}, 0, "vertical first, meeting outside the second"},
        {{2, 0, 2, 5, 0, 0, 2, 2}, 1, "vertical first, meeting at an end of the second"},
        {{0, 0, 4, 0, 0, 1, 4, 1}, 0, "parallel"},
        {{0, 0, 0, 5, 1, 0, 1, 5}, 0, "two vertical lines"},
        {{0, 0, 0, 5, 0, 3, 0, 8}, 1, "one vertical line, overlapping"},
        {{0, 5, 0, 0, 0, 8, 0, 3}, 1, "one vertical line, overlapping, reversed"},
        {{0, 0, 0, 10, 0, 3, 0, 4}, 1, "one vertical line, contained"},
        {{0, 0, 0, 5, 0, 5.5f, 0, 8}, 0, "one vertical line, apart"},
        {{0, 0, 0, 5, 0, 8, 0, 5}, 1, "one vertical line, shared end"},
        {{0, 0, 0, 5, 0, 3, 0, 3}, 1, "one vertical line, a point segment inside"},
    };
    for (auto& c : cases) {
        const float* s = c.s;
        SCOPED_TRACE(c.what);
        EXPECT_EQ(intersectLineSegs(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), c.meet);
        // Order of the two segments does not matter.
        EXPECT_EQ(intersectLineSegs(s[4], s[5], s[6], s[7], s[0], s[1], s[2], s[3]), c.meet);
    }
}

} // namespace
