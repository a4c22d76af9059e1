// The path model: deep copies, ownership, reshaping, Bezier sampling,
// plain drawing and printing.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "draw/FingerPrint.h"
#include "path/ZPath.h"
#include "tests/path/DeleteTracker.h"
#include "tests/support/ExpectPoint.h"
#include "tests/support/FeedbackCapture.h"
#include "tests/support/GLFixture.h"
#include "draw/utils.h"

namespace {

// Builds small paths by hand, runs one operation on each and compares the result with coordinates
// worked out beforehand. Ownership is checked by address: a test notes the point pointers, starts
// a DeleteTracker after the path is filled, and then asks which of those objects were deleted.
// Settings are checked by moving each one off its default and seeing whether it comes back. The
// drawing tests run on a GL fixture and read the emitted primitives back as feedback vertices
// rather than comparing pixels.
static_assert(!std::is_copy_constructible<ZPath>::value, "copying would share points");
// A path deletes its points, so a memberwise copy would leave two paths deleting the same objects.
// Duplication has to go through the constructors that clone each point.
static_assert(!std::is_copy_assignable<ZPath>::value, "assigning would share points");

// Each value is cloned onto the heap because the path takes ownership and deletes it later; the
// list's own elements are gone after the call. A point given with two numbers has z = 0.
void append(ZPath& path, std::initializer_list<ZPoint> pts) {
    for (const ZPoint& p : pts)
        path.points.push_back(new ZPoint(p));
}

void expectDefaults(const ZPath& path) {
    EXPECT_FLOAT_EQ(path.width, 1.5f);
    EXPECT_TRUE(path.filled);
    EXPECT_FALSE(path.outlined);
    EXPECT_FLOAT_EQ(path.weight, 10.0f);
    EXPECT_EQ(path.widthMode, 0);
}

// Each value here differs from the one expectDefaults wants. Keep it so when a default changes, or
// a reset that does nothing would pass.
void changeSettings(ZPath& path) {
    path.width = 3;
    path.filled = false;
    path.outlined = true;
    path.weight = 7;
    path.widthMode = 2;
}

TEST(ZPath, ConstructorsDeepCopyWithDefaultSettings) {
    ZPath source;
    append(source, {{1, 2, 3}, {4, 5, 6}});
    changeSettings(source);
    // Holds the same pointers as source.points and owns none of them, so all three constructors
    // below start from identical objects.
    std::vector<ZPoint*> array(source.points.begin(), source.points.end());

    ZPath fromQueue(source.points);
    ZPath fromArray(array);
    ZPath fromPath(&source);
    for (const ZPath* copy : {&fromQueue, &fromArray, &fromPath}) {
        expectDefaults(*copy);
        ASSERT_EQ(copy->points.size(), 2u);
        for (size_t i = 0; i < 2; i++) {
            // A different address with equal coordinates is what makes this a deep copy; either
            // check alone would let a shared or a blank point through.
            EXPECT_NE(copy->points[i], source.points[i]);
            expectPoint(*copy->points[i], source.points[i]->x, source.points[i]->y,
                        source.points[i]->z);
        }
    }
    // The copies are independent: changing one leaves the source as it was.
    *fromQueue.points[0] += ZPoint(10, 10, 10);
    expectPoint(*source.points[0], 1, 2, 3);
}

TEST(ZPath, DestroyingACopyDeletesOnlyTheCopies) {
    ZPath source;
    append(source, {{1, 2, 3}, {4, 5, 6}});
    // Started once the source is filled and before the copy exists, so the two deletions counted
    // can only come from the copy's destructor.
    DeleteTracker tracker;
    { ZPath copy(source.points); }
    EXPECT_EQ(tracker.count(), 2u);
    EXPECT_FALSE(tracker.deleted(source.points[0]));
    EXPECT_FALSE(tracker.deleted(source.points[1]));
    expectPoint(*source.points[1], 4, 5, 6);
}

TEST(ZPath, ResetVarsKeepsPointsAndResetKeepsSettings) {
    ZPath path;
    append(path, {{1, 1}, {2, 2}});
    changeSettings(path);
    path.resetVars();
    expectDefaults(path);
    EXPECT_EQ(path.points.size(), 2u);

    changeSettings(path);
    // The addresses are saved before reset() empties the container. Afterwards they serve only as
    // keys for the tracker and must not be dereferenced.
    ZPoint* a = path.points[0];
    ZPoint* b = path.points[1];
    DeleteTracker tracker;
    path.reset();
    EXPECT_TRUE(path.points.empty());
    EXPECT_TRUE(tracker.deleted(a));
    EXPECT_TRUE(tracker.deleted(b));
    EXPECT_EQ(path.widthMode, 2);
}

// The path becomes null, (1,1), null, and eating one entry from each end takes just the nulls.
// Another null is then added so that the destructor meets one too; the path is on the heap to make
// that destruction an explicit step.
TEST(ZPath, NullEntriesAreRemovedWithoutHarm) {
    auto* path = new ZPath();
    append(*path, {{1, 1}});
    path->points.push_back(nullptr);
    path->points.push_front(nullptr);
    path->eatPointsFromBothEnds(1);
    EXPECT_EQ(path->points.size(), 1u);
    path->points.push_back(nullptr);
    delete path;
}

TEST(ZPath, EatPointsFromBothEndsDeletesWhatItRemoves) {
    struct Case {
        // k entries go from each end: 17 points with k = 8 leave 17 - 16 = 1, and 16 leave none.
        // When 2k exceeds the size the path ends up empty, and a zero or negative k removes
        // nothing.
        int points, k;
        size_t left;
    } cases[] = {{17, 8, 1}, {16, 8, 0}, {3, 8, 0}, {0, 8, 0}, {5, 0, 5}, {5, -3, 5}, {5, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, k=" << c.k);
        ZPath path;
        for (int i = 0; i < c.points; i++)
            append(path, {{(float)i, 0}});
        std::vector<ZPoint*> before(path.points.begin(), path.points.end());
        DeleteTracker tracker;
        path.eatPointsFromBothEnds(c.k);
        ASSERT_EQ(path.points.size(), c.left);
        // The survivors are the middle objects themselves; every other
        // point was deleted.
        size_t first = (before.size() - c.left) / 2;
        // With 5 points and k = 2, first is (5 - 1) / 2 = 2, so only index 2 survives and must now
        // be at index 0. When nothing is left, the kept range is empty and every point must be
        // reported deleted.
        for (size_t i = 0; i < before.size(); i++) {
            bool kept = i >= first && i < first + c.left;
            EXPECT_EQ(tracker.deleted(before[i]), !kept) << "point " << i;
            if (kept) {
                EXPECT_EQ(path.points[i - first], before[i]);
            }
        }
        EXPECT_EQ(tracker.count(), before.size() - c.left);
    }
}

TEST(ZPath, MeltIsOneSequentialSweep) {
    // (0,0,0), (10,0,0): the first point moves halfway to the second, then
    // the last moves halfway to the already melted first.
    ZPath two;
    append(two, {{0, 0, 0}, {10, 0, 0}});
    two.melt(0.5f);
    expectPoint(*two.points[0], 5, 0, 0);
    expectPoint(*two.points[1], 7.5f, 0, 0);

    // Each point sees its predecessor's new value and its successor's old
    // one, on every coordinate: x = 0, 10, 20 gives 5, 13.75, 16.875.
    ZPath three;
    append(three, {{0, 0, 0}, {10, 20, -10}, {20, 40, -20}});
    three.melt(0.5f);
    // The middle value takes two steps: 10 goes halfway to 5, giving 7.5, then halfway to 20,
    // giving 13.75. Blending is linear and the input has y = 2x and z = -x, so the same ratios
    // hold in the result.
    float expected[] = {5, 13.75f, 16.875f};
    for (int i = 0; i < 3; i++)
        expectPoint(*three.points[i], expected[i], 2 * expected[i], -expected[i]);

    // A different blend factor: t = 0.25 on x = 0, 8, 16.
    ZPath quarter;
    append(quarter, {{0, 0}, {8, 0}, {16, 0}});
    quarter.melt(0.25f);
    EXPECT_FLOAT_EQ(quarter.points[0]->x, 2);         // 0 towards 8
    EXPECT_FLOAT_EQ(quarter.points[1]->x, 8.875f);    // 8 towards 2 is 6.5, then towards 16
    EXPECT_FLOAT_EQ(quarter.points[2]->x, 14.21875f); // 16 towards 8.875, then itself
}

TEST(ZPath, MeltLeavesASinglePointAndAnEmptyPath) {
    ZPath one;
    append(one, {{3, 4, 5}});
    one.melt(0.5f);
    expectPoint(*one.points[0], 3, 4, 5);
    ZPath none;
    none.melt(0.5f);
    EXPECT_TRUE(none.points.empty());
}

TEST(ZPath, SubdivKeepsTheOriginalPointObjects) {
    ZPath path;
    append(path, {{0, 0, 0}, {10, 20, 30}, {20, 0, -30}});
    std::vector<ZPoint*> before(path.points.begin(), path.points.end());
    DeleteTracker tracker;
    // Midpoints are inserted between neighbours, so n points become 2n - 1 and original i moves to
    // index 2i. No deletion is allowed, so pointers to the old points stay valid.
    path.subdiv();
    EXPECT_EQ(tracker.count(), 0u);
    ASSERT_EQ(path.points.size(), 5u);
    EXPECT_EQ(path.points[0], before[0]);
    EXPECT_EQ(path.points[2], before[1]);
    EXPECT_EQ(path.points[4], before[2]);
    expectPoint(*path.points[1], 5, 10, 15);
    expectPoint(*path.points[3], 15, 10, 0);
    expectPoint(*path.points[2], 10, 20, 30);

    ZPath one, none;
    append(one, {{1, 1}});
    one.subdiv();
    none.subdiv();
    EXPECT_EQ(one.points.size(), 1u);
    EXPECT_TRUE(none.points.empty());
}

TEST(ZPath, SmoothSubdividesAndMeltsEachRound) {
    struct Case {
        // Each round turns n points into 2n - 1: 2 points grow 3, 5, 9, 17 over four rounds. Fewer
        // than two points have no gap to split, and zero or negative rounds change nothing.
        int points, rounds;
        size_t after;
    } cases[] = {{2, 4, 17}, {5, 4, 65}, {1, 4, 1}, {0, 4, 0}, {3, 1, 5}, {3, 0, 3}, {3, -2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, " << c.rounds << " rounds");
        ZPath path;
        for (int i = 0; i < c.points; i++)
            append(path, {{(float)(10 * i), (float)(i * i)}});
        path.smooth(c.rounds);
        EXPECT_EQ(path.points.size(), c.after);
    }
    // One round is exactly subdiv then melt(0.5).
    ZPath a, b;
    append(a, {{0, 0}, {10, 5}, {30, -5}});
    append(b, {{0, 0}, {10, 5}, {30, -5}});
    a.smooth(1);
    b.subdiv();
    b.melt(0.5f);
    for (size_t i = 0; i < a.points.size(); i++) {
        // Exact equality is meant here: both paths run the same float operations in the same
        // order.
        EXPECT_EQ(a.points[i]->x, b.points[i]->x);
        EXPECT_EQ(a.points[i]->y, b.points[i]->y);
    }
}

TEST(ZPath, AverageShrinkAndArithmetic) {
    ZPath path;
    append(path, {{0, 0, 0}, {10, 0, 3}, {20, 30, 6}});
    expectPoint(path.average(), 10, 10, 3);

    ZPath empty;
    // An empty path has no centroid, and the result is NaN in every coordinate, not zero; callers
    // must check for emptiness first.
    ZPoint nan = empty.average();
    EXPECT_TRUE(std::isnan(nan.x) && std::isnan(nan.y) && std::isnan(nan.z));
    empty.shrink(0.5f); // nothing to move

    path.shrink(0);
    expectPoint(*path.points[2], 20, 30, 6);
    // Factor s moves a point by s times its offset to the centroid, so 0 leaves it, 1 collapses it
    // and -1 doubles its distance: (20,30,6) becomes (30,50,9). The centroid itself stays put,
    // which is why shrink(1) below still lands on (10,10,3).
    path.shrink(-1); // away from the centroid (10, 10, 3)
    expectPoint(*path.points[0], -10, -10, -3);
    expectPoint(*path.points[2], 30, 50, 9);
    path.shrink(1);
    for (const ZPoint* p : path.points)
        expectPoint(*p, 10, 10, 3);

    path += ZPoint(1, -2, 0.5f);
    expectPoint(*path.points[1], 11, 8, 3.5f);
    // Multiplication is per coordinate: (11, 8, 3.5) becomes (22, 4, -3.5).
    path *= ZPoint(2, 0.5f, -1);
    expectPoint(*path.points[1], 22, 4, -3.5f);
}

TEST(ZPath, DrinkAddsTableEntriesFromTheOffsetOnACopyOfTheTable) {
    // Predicts the table's random entries. Two points at offset 3 use table points 3 and 4, which
    // are entries 9 to 14, hence 15 draws.
    srand(7);
    std::vector<float> draws;
    for (int i = 0; i < 15; i++)
        draws.push_back(randomFloat());

    ZPath path;
    append(path, {{100, 200, 300}, {0, 0, 0}});
    FingerPoints table;
    table.scale(4);
    // Seeding again right before drink() makes the entries it generates repeat the draws above;
    // another rand() call in between would shift them all.
    srand(7);
    // The entries are filled in on drink's own copy, so the caller's table is still empty
    // afterwards.
    path.drink(table, 3);
    // Point i gets table point 3 + i, built from entries 3(3+i) .. 3(3+i)+2.
    EXPECT_TRUE(table.table.entries.empty());
    for (int i = 0; i < 2; i++) {
        int e = 3 * (3 + i);
        float base[2][3] = {{100, 200, 300}, {0, 0, 0}};
        ZPoint& p = *path.points[i];
        EXPECT_FLOAT_EQ(p.x, base[i][0] + (float)((draws[e] - 0.5) * 4));
        EXPECT_FLOAT_EQ(p.y, base[i][1] + (float)((draws[e + 1] - 0.5) * 4));
        EXPECT_FLOAT_EQ(p.z, base[i][2] + (float)((draws[e + 2] - 0.5) * 4));
    }
}

TEST(ZPath, FromBezierAppendsSamplesWithExactEnds) {
    // Control points evenly spaced on a line: the curve is x = 3t there.
    ZPoint p0(0, 7, -1), p1(1, 7, -1), p2(2, 7, -1), p3(3, 7, -1);
    ZPath path;
    append(path, {{50, 50}});
    // The existing point stays in front and the samples go after it. Five samples step t by 0.25,
    // so x = 3t runs 0, 0.75, 1.5, 2.25, 3.
    path.fromBezier(p0, p1, p2, p3, 5);
    ASSERT_EQ(path.points.size(), 6u);
    expectPoint(*path.points[0], 50, 50, 0);
    float xs[] = {0, 0.75f, 1.5f, 2.25f, 3};
    for (int i = 0; i < 5; i++)
        expectPoint(*path.points[1 + i], xs[i], 7, -1);

    // With eleven samples the accumulated parameter misses 1; the last point
    // is still p3 itself.
    ZPoint q3(3.3f, 7.7f, -1.1f);
    ZPath eleven;
    eleven.fromBezier(p0, p1, p2, q3, 11);
    ASSERT_EQ(eleven.points.size(), 11u);
    EXPECT_EQ(eleven.points[10]->x, q3.x);
    EXPECT_EQ(eleven.points[10]->y, q3.y);
    EXPECT_EQ(eleven.points[10]->z, q3.z);

    // Counts below two still give both end points, so a curve never has fewer than two samples.
    for (int count : {0, 1, 2}) {
        ZPath shortCurve;
        shortCurve.fromBezier(p0, p1, p2, p3, count);
        ASSERT_EQ(shortCurve.points.size(), 2u) << "count " << count;
        EXPECT_EQ(shortCurve.points[0]->x, p0.x);
        EXPECT_EQ(shortCurve.points[1]->x, p3.x);
    }
}

TEST(ZPath, PrintlnWritesEveryPoint) {
    ZPath path;
    append(path, {{1, 2, 0}, {3.5f, 4, 0}});
    testing::internal::CaptureStdout();
    path.println();
    // The text is compared to the last space: every point is followed by one, and another precedes
    // the closing bracket, so an empty path prints two spaces there.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ZPath( ZPoint(1 2 0) ZPoint(3.5 4 0)  ) \n");

    ZPath empty;
    testing::internal::CaptureStdout();
    empty.println();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ZPath(  ) \n");
}

// Drawing, in pixel coordinates: an orthographic view with y down.
class ZPathDrawing : public GLTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, since the view can only be set once the fixture's GL state
        // exists.
        GLTest::SetUp();
        usePixelView();
    }
};

// Feedback vertices have been through the view transform, so they are compared with a small
// tolerance.
void expectVertex(const FeedbackVertex& v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-3);
    EXPECT_NEAR(v.y, y, 1e-3);
}

TEST_F(ZPathDrawing, RenderIsOneLineStripThroughThePoints) {
    ZPath path;
    append(path, {{10, 20}, {30, 40}, {50, 20}});
    auto lines = FeedbackCapture::capture([&] { path.render(); });
    // A strip of n points comes back as n - 1 separate lines, each starting where the one before
    // ended.
    ASSERT_EQ(lines.size(), 2u);
    expectVertex(lines[0].vertices[0], 10, 20);
    expectVertex(lines[0].vertices[1], 30, 40);
    expectVertex(lines[1].vertices[1], 50, 20);

    ZPath empty;
    EXPECT_TRUE(FeedbackCapture::capture([&] { empty.render(); }).empty());
}

TEST_F(ZPathDrawing, GlVertexFeedsTheCallersPrimitive) {
    ZPath path;
    append(path, {{10, 20}, {30, 40}, {50, 20}});
    auto prims = FeedbackCapture::capture([&] {
        // glVertex() emits vertices only, so begin and end are the caller's job; three points
        // inside TRIANGLES come back as one polygon.
        zgl::begin(zgl::TRIANGLES);
        path.glVertex();
        zgl::end();
    });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0].kind, FeedbackPrimitive::Polygon);
    expectVertex(prims[0].vertices[2], 50, 20);
}

TEST_F(ZPathDrawing, RenderAsBezierDrawsTheCurveOfTheFirstFourPoints) {
    ZPath path;
    append(path, {{100, 100}, {200, 100}, {300, 100}, {400, 100}, {999, 999}});
    // Five samples make four segments. The second starts at t = 0.25, where x = 100 + 300 * 0.25 =
    // 175; the fifth point (999, 999) has no influence, and the path keeps its own points.
    auto lines = FeedbackCapture::capture([&] { path.renderAsBezier(5); });
    ASSERT_EQ(lines.size(), 4u);
    expectVertex(lines[0].vertices[0], 100, 100);
    expectVertex(lines[1].vertices[0], 175, 100);
    expectVertex(lines[3].vertices[1], 400, 100);
    EXPECT_EQ(path.points.size(), 5u);
}

} // namespace
