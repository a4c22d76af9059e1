/*
 * Checks ZRect, which keeps two corners just as they are given, in either order on each axis. Only
 * axisAlign() is expected to reorder the rectangle it is called on; size, centre, bisecting, hit
 * tests and intersection have to give the same answer for unordered corners without that call.
 * Many cases therefore repeat one rectangle with its corners exchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geom/ZRect.h"

namespace {

void expectRect(const ZRect& r, float x1, float y1, float x2, float y2) {
    EXPECT_FLOAT_EQ(r.x1, x1);
    EXPECT_FLOAT_EQ(r.y1, y1);
    EXPECT_FLOAT_EQ(r.x2, x2);
    EXPECT_FLOAT_EQ(r.y2, y2);
}

TEST(ZRect, ConstructionAndLoading) {
    expectRect(ZRect(), 0, 0, 0, 0);
    // Both array forms are read in the order x1, y1, x2, y2.
    float f[] = {1.5f, 2.5f, 3.5f, 4.5f};
    expectRect(ZRect(f), 1.5f, 2.5f, 3.5f, 4.5f);
    int v[] = {1, 2, 3, 4};
    expectRect(ZRect(v), 1, 2, 3, 4);
    ZRect r;
    // The corners are copied as they stand, with x1 still above x2.
    r.copyFrom(ZRect(4, 3, 2, 1));
    expectRect(r, 4, 3, 2, 1);
}

TEST(ZRect, ArithmeticMovesAndScalesAllCorners) {
    // Adding a rectangle adds field to field, while adding a point shifts both corners by its x
    // and y and ignores its z.
    expectRect(ZRect(1, 2, 3, 4) + ZRect(10, 20, 30, 40), 11, 22, 33, 44);
    expectRect(ZRect(1, 2, 3, 4) + ZPoint(10, 20, 99), 11, 22, 13, 24);
    ZRect r(1, 2, 3, 4);
    r += ZPoint(-1, -2, 5);
    expectRect(r, 0, 0, 2, 2);
    r *= 3;
    expectRect(r, 0, 0, 6, 6);
}

TEST(ZRect, SizeAndCentreIgnoreCornerOrder) {
    ZRect r(10, 0, 0, 5);
    EXPECT_FLOAT_EQ(r.getWidth(), 10);
    EXPECT_FLOAT_EQ(r.getHeight(), 5);
    for (ZPoint c : {ZRect(0, 0, 10, 20).getCenter(), ZRect(0, 0, 10, 20).point(),
                     ZRect(10, 20, 0, 0).getCenter()}) {
        EXPECT_FLOAT_EQ(c.x, 5);
        EXPECT_FLOAT_EQ(c.y, 10);
        EXPECT_FLOAT_EQ(c.z, 0);
    }
}

TEST(ZRect, AxisAlignOrdersEachAxis) {
    // One rectangle is reversed only in x and the other only in y, so exchanging whole corners
    // would fail: it would turn (10, 0, 0, 5) into (0, 5, 10, 0).
    ZRect r(10, 0, 0, 5);
    r.axisAlign();
    expectRect(r, 0, 0, 10, 5);
    ZRect s(0, 9, 4, 1);
    s.axisAlign();
    expectRect(s, 0, 1, 4, 9);
}

TEST(ZRect, BisectSplitsAnOrderedCopyOfTheSource) {
    for (ZRect source : {ZRect(0, 0, 10, 20), ZRect(10, 20, 0, 0), ZRect(0, 20, 10, 0)}) {
        // The rectangle bisect() is called on is neither the source nor a result, so its odd
        // values must survive both calls.
        ZRect caller(7, 7, 7, 7);
        ZRect a, b;
        // true cuts across the width, here at x = 5, and false across the height, at y = 10. The
        // first result is the half with the lower coordinates, and the halves share the cut edge.
        caller.bisect(source, &a, &b, true);
        expectRect(a, 0, 0, 5, 20);
        expectRect(b, 5, 0, 10, 20);
        caller.bisect(source, &a, &b, false);
        expectRect(a, 0, 0, 10, 10);
        expectRect(b, 0, 10, 10, 20);
        expectRect(caller, 7, 7, 7, 7);
    }
}

TEST(ZRect, PointInsideIsInclusiveInEitherOrderAndNeverForNaN) {
    // A comparison with NaN is false, so a test that asks whether the point lies within the limits
    // rejects it, while one that asks whether it lies outside them would let it in.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        ZPoint p;
        bool inside;
    } cases[] = {
        {ZPoint(5, 5, 0), true},       {ZPoint(0, 10, 0), true},   // corner
        {ZPoint(10, 3, 0), true},      {ZPoint(5, 5, 1e9f), true}, // z ignored
        {ZPoint(10.01f, 5, 0), false}, {ZPoint(5, -0.01f, 0), false},
        {ZPoint(nan, 5, 0), false},    {ZPoint(5, nan, 0), false},
    };
    for (ZRect r : {ZRect(0, 0, 10, 10), ZRect(10, 10, 0, 0), ZRect(10, 0, 0, 10)}) {
        for (auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "(" << c.p.x << ", " << c.p.y << ") in (" << r.x1
                                            << ", " << r.y1 << ", " << r.x2 << ", " << r.y2 << ")");
            EXPECT_EQ(r.pointInside(c.p), c.inside);
            EXPECT_EQ(r.pointInside(&c.p), c.inside);
        }
    }
}

TEST(ZRect, IntersectsOnOrderedCopiesTouchingCounts) {
    // Containment has its own cases because no edges cross there. In the last case the x ranges
    // overlap and the y ranges do not, so both axes have to be checked.
    struct Case {
        ZRect a, b;
        bool meet;
    } cases[] = {
        {ZRect(0, 0, 10, 10), ZRect(10, 10, 20, 20), true}, // corners touch
        {ZRect(0, 0, 10, 10), ZRect(11, 0, 20, 10), false},
        {ZRect(0, 0, 10, 10), ZRect(0, 11, 10, 20), false},
        {ZRect(10, 10, 0, 0), ZRect(20, 20, 10, 10), true}, // both unordered
        {ZRect(10, 10, 0, 0), ZRect(20, 0, 11, 10), false},
        {ZRect(0, 10, 10, 0), ZRect(5, 5, 6, 6), true}, // containment
        {ZRect(5, 5, 6, 6), ZRect(10, 0, 0, 10), true},
        {ZRect(0, 0, 10, 10), ZRect(-5, 12, 15, 30), false},
    };
    for (auto& c : cases) {
        ZRect a = c.a, b = c.b;
        // c refers into the array, so the pointer difference is the index of the case.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // Asked both ways round, since the answer must not depend on which rectangle is the
        // caller.
        EXPECT_EQ(a.intersects(b), c.meet);
        EXPECT_EQ(b.intersects(a), c.meet);
        expectRect(a, c.a.x1, c.a.y1, c.a.x2, c.a.y2); // unchanged
        expectRect(b, c.b.x1, c.b.y1, c.b.x2, c.b.y2);
    }
}

TEST(ZRect, PrintlnWritesTheFourFields) {
    // Capturing lasts until GetCapturedStdout(), so both lines arrive as one string. Whole floats
    // print without a decimal point.
    testing::internal::CaptureStdout();
    ZRect(0, 0, 10, 20).println();
    ZRect(-1.5f, 2, 3, 4).println();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ZRect( 0 , 0 , 10 , 20 )\nZRect( -1.5 , 2 , 3 , 4 )\n");
}

} // namespace
