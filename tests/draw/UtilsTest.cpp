/*
 * Checks the drawing helpers in two ways. The random, curve and distance functions are compared
 * with values worked out by hand or replayed from the same seed of rand(), whose state is shared
 * by the whole process, so a test that predicts draws seeds it first. The shapes are drawn under
 * feedback capture, and the vertices that come back are compared with window positions in pixels.
 * stripVertices and vertexAt turn that capture into an ordered list or a single corner for the
 * tests to look at.
 */
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <cmath>
#include <cstdlib>

#include "tests/support/FeedbackCapture.h"
#include "tests/support/GLFixture.h"
#include "draw/utils.h"

namespace {

const double kPi = 3.14159265358979323846;

TEST(Random, RandomFloatIsRandDividedByTwoToThe31) {
    srand(7);
    int r[5];
    for (int& v : r)
        v = rand();
    // The same seed gives the same five values again, this time taken through randomFloat. This
    // also shows that each call uses up exactly one rand().
    srand(7);
    for (int v : r)
        EXPECT_EQ(randomFloat(), (float)v / 2147483648.0f);
    // The largest values of rand() round up to exactly 1 in single precision.
    EXPECT_EQ((float)RAND_MAX / 2147483648.0f, 1.0f);
}

TEST(Random, RandomSeedStartsTheSequenceOfSrand) {
    for (unsigned seed : {2u, 7u, 123456u}) {
        srand(seed);
        float expected[4];
        for (float& f : expected)
            f = randomFloat();
        rand(); // somewhere else in the sequence
        randomSeed(seed);
        for (float f : expected)
            EXPECT_EQ(randomFloat(), f) << "seed " << seed;
    }
}

TEST(Random, RangesAndDrawOrder) {
    srand(3);
    for (int i = 0; i < 1000; i++) {
        float f = randomFloat();
        // Both ends are included: randomFloat can round up to 1, and rndScale(4) then gives 4 * (1
        // - 0.5) = 2.
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        float s = rndScale(4);
        ASSERT_GE(s, -2.0f);
        ASSERT_LE(s, 2.0f);
    }
    // With equal ends the span is 0, so the result is the start whatever was drawn.
    EXPECT_EQ(rndLerp(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(rndScale(0), 0.0f);

    // rndPt draws z first, then y, then x.
    srand(11);
    // The declarators are evaluated from left to right, so a is the first draw and c the third.
    // They are matched below to z, y and x.
    float a = randomFloat(), b = randomFloat(), c = randomFloat();
    srand(11);
    ZPoint p = rndPt(2);
    EXPECT_FLOAT_EQ(p.z, (float)(2.0 * ((double)a - 0.5)));
    EXPECT_FLOAT_EQ(p.y, (float)(2.0 * ((double)b - 0.5)));
    EXPECT_FLOAT_EQ(p.x, (float)(2.0 * ((double)c - 0.5)));

    srand(5);
    float u = randomFloat();
    srand(5);
    EXPECT_EQ(rndLerp(10, 20), (20.0f - 10.0f) * u + 10.0f);
}

TEST(Bezier, SamplesWithAnAccumulatedParameter) {
    // The -9 marks slots not yet written. At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8,
    // so y = 3/8 * 10 + 3/8 * 10 = 7.5 and z = 4/8 = 0.5.
    float xs[4] = {-9, -9, -9, -9}, ys[4], zs[4];
    // count 3: P0, the curve at t = 0.5, P3.
    interpolateBezier(0, 0, 0, 0, 10, 0, 10, 10, 0, 10, 0, 4, 3, xs, ys, zs);
    EXPECT_EQ(xs[0], 0);
    EXPECT_EQ(ys[0], 0);
    EXPECT_FLOAT_EQ(xs[1], 5);
    EXPECT_FLOAT_EQ(ys[1], 7.5f);
    EXPECT_FLOAT_EQ(zs[1], 0.5f);
    EXPECT_FLOAT_EQ(xs[2], 10);
    EXPECT_FLOAT_EQ(zs[2], 4);
    EXPECT_EQ(xs[3], -9); // nothing past count

    // count 1 writes P0 only; 0 or less writes nothing.
    float one[2] = {-1, -1}, oy[2], oz[2];
    interpolateBezier(3, 4, 5, 0, 0, 0, 0, 0, 0, 9, 9, 9, 1, one, oy, oz);
    EXPECT_EQ(one[0], 3);
    EXPECT_EQ(one[1], -1);
    float none[1] = {-1};
    // One array can stand for all three outputs because a count of 0 stores nothing.
    interpolateBezier(3, 4, 5, 0, 0, 0, 0, 0, 0, 9, 9, 9, 0, none, none, none);
    EXPECT_EQ(none[0], -1);

    // The parameter is summed step by step, not i * step.
    float sx[11], sy[11], sz[11];
    // Control points evenly spaced at 0, 1, 2 and 3 make the curve x = 3t, so each sample shows
    // the parameter it was taken at.
    interpolateBezier(0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 11, sx, sy, sz);
    float t = 0, step = 1.0f / 10.0f;
    for (int i = 0; i < 11; i++, t += step)
        EXPECT_NEAR(sx[i], 3 * t, 1e-6) << i;
}

TEST(Measures, DistancesAndPolarConversion) {
    EXPECT_EQ(getDist(0, 0, 3, 4), 5);
    // Negative zero keeps its sign here, unlike with std::fabs, which would clear it.
    EXPECT_TRUE(std::signbit(zktoolkit::absf(-0.0f)));
    EXPECT_EQ(zktoolkit::absf(-2.5f), 2.5f);
    EXPECT_TRUE(std::isnan(zktoolkit::absf(NAN)));
    double out[2];
    // The radius goes to out[0] and the angle in radians to out[1]. The origin has no direction of
    // its own; its angle is given as 0.
    rect2polar(0, 0, out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    rect2polar(-1, 0, out);
    EXPECT_DOUBLE_EQ(out[0], 1);
    EXPECT_DOUBLE_EQ(out[1], kPi);
    polar2rect(2, 0, out);
    EXPECT_DOUBLE_EQ(out[0], 2);
    EXPECT_DOUBLE_EQ(out[1], 0);
}

// The drawing utilities, seen through feedback in a frame of one unit per pixel.
class DrawUtilsTest : public GLTest {
  protected:
    void SetUp() override {
        GLTest::SetUp();
        // The shapes below reach at most (100, 50), so this window holds them whole and clipping
        // does not change their vertices.
        useSize(200, 100);
        usePixelView();
    }
};

// The vertices of a line strip, in order, from its feedback segments.
std::vector<FeedbackVertex> stripVertices(const std::vector<FeedbackPrimitive>& segments) {
    std::vector<FeedbackVertex> v;
    for (const auto& s : segments) {
        // Each segment starts where the one before ended, so only the first gives both its ends:
        // 15 segments make 16 vertices. This holds for an unbroken strip only.
        if (v.empty()) v.push_back(s.vertices[0]);
        v.push_back(s.vertices[1]);
    }
    return v;
}

// The feedback vertex at window position (x, y); polygons come back as
// triangles, so a position may appear more than once.
const FeedbackVertex* vertexAt(const std::vector<FeedbackVertex>& all, float x, float y) {
    // The result points into the caller's vector and is valid only as long as that vector is alive
    // and unchanged.
    for (const auto& v : all)
        if (std::fabs(v.x - x) < 1e-3f && std::fabs(v.y - y) < 1e-3f) return &v;
    return nullptr;
}

TEST_F(DrawUtilsTest, RoundedRectEmitsFourArcsClockwise) {
    auto v = stripVertices(
        FeedbackCapture::capture([] { roundedRect(zgl::LINE_STRIP, 0, 0, 100, 50, 10, 4); }));
    ASSERT_EQ(v.size(), 16u);
    struct Corner {
        int index;
        float x, y;
    } starts[] = {{0, 90, 0}, {4, 100, 40}, {8, 10, 50}, {12, 0, 10}};
    // With 4 vertices to a corner, corner k starts at index 4k. The first arc turns about (90, 10)
    // from straight above it, which is (90, 0).
    for (auto& c : starts) {
        EXPECT_NEAR(v[c.index].x, c.x, 1e-3) << c.index;
        EXPECT_NEAR(v[c.index].y, c.y, 1e-3) << c.index;
    }
    // Each arc stops one step short of its quarter turn.
    EXPECT_NEAR(v[3].x, 90 + 10 * std::cos(-kPi / 2 + 3 * kPi / 8), 1e-3);

    // Radius 0: every corner point is emitted count times.
    auto sharp = stripVertices(
        FeedbackCapture::capture([] { roundedRect(zgl::LINE_STRIP, 5, 5, 50, 40, 0, 3); }));
    ASSERT_EQ(sharp.size(), 12u);
    for (int i = 0; i < 3; i++) {
        // x is 50 and not 55: the third and fourth coordinates are the opposite corner, not a
        // width and height.
        EXPECT_NEAR(sharp[i].x, 50, 1e-4);
        EXPECT_NEAR(sharp[i].y, 5, 1e-4);
        EXPECT_NEAR(sharp[9 + i].x, 5, 1e-4);
    }
}

TEST_F(DrawUtilsTest, BezierDrawsItsEndsFromTheControlPoints) {
    auto v = stripVertices(FeedbackCapture::capture(
        [] { bezier(ZPoint(0, 0), ZPoint(50, 0), ZPoint(50, 50), ZPoint(100, 50), 5); }));
    ASSERT_EQ(v.size(), 5u);
    EXPECT_NEAR(v[0].x, 0, 1e-3);
    EXPECT_NEAR(v[2].x, 50, 1e-3); // the curve's middle
    EXPECT_NEAR(v[2].y, 25, 1e-3);
    EXPECT_NEAR(v[4].x, 100, 1e-3);
    EXPECT_NEAR(v[4].y, 50, 1e-3);
    // Below three points only the two ends are left, and they are drawn even for a count of 0,
    // where interpolateBezier would write nothing.
    for (int count : {2, 1, 0}) {
        auto ends = stripVertices(FeedbackCapture::capture(
            [=] { bezier(ZPoint(1, 2), ZPoint(50, 0), ZPoint(50, 50), ZPoint(7, 8), count); }));
        ASSERT_EQ(ends.size(), 2u) << count;
        EXPECT_NEAR(ends[0].x, 1, 1e-3);
        EXPECT_NEAR(ends[1].x, 7, 1e-3);
    }
}

TEST_F(DrawUtilsTest, UnitSquaresAndLines) {
    struct Case {
        void (*draw)();
        float lo, hi;
    } cases[] = {{drawUnitSquare, 0, 1}, {drawUnitSquareSlightlySmaller, 0.01f, 0.99f}};
    for (auto& c : cases) {
        // The scale is undone after each case; otherwise the second square would be 2500 pixels
        // wide.
        zgl::pushMatrix();
        zgl::scalef(50, 50, 1); // a square of 50 pixels
        auto all = FeedbackCapture::vertices(c.draw);
        zgl::popMatrix();
        const FeedbackVertex* origin = vertexAt(all, 0, 0);
        const FeedbackVertex* corner = vertexAt(all, 50, 50);
        ASSERT_TRUE(origin && corner);
        // Both squares cover the same 50 pixels. Only the texture coordinates of the smaller one
        // are drawn in, to 0.01 and 0.99.
        EXPECT_NEAR(origin->s, c.lo, 1e-6);
        EXPECT_NEAR(origin->t, c.lo, 1e-6);
        EXPECT_NEAR(corner->s, c.hi, 1e-6);
        EXPECT_NEAR(corner->t, c.hi, 1e-6);
    }
    auto seg = FeedbackCapture::capture([] { line(ZPoint(3, 4), ZPoint(30, 40)); });
    ASSERT_EQ(seg.size(), 1u);
    EXPECT_NEAR(seg[0].vertices[0].x, 3, 1e-3);
    EXPECT_NEAR(seg[0].vertices[1].y, 40, 1e-3);
}

TEST_F(GLTest, LightsSwitchesTheThreeCapabilities) {
    // Turning the lights on first gives nolights something to switch off. The first check needs
    // all three capabilities on, the second all three off.
    lights();
    EXPECT_TRUE(zgl::isEnabled(zgl::LIGHT0) && zgl::isEnabled(zgl::LIGHTING) &&
                zgl::isEnabled(zgl::COLOR_MATERIAL));
    nolights();
    EXPECT_FALSE(zgl::isEnabled(zgl::LIGHT0) || zgl::isEnabled(zgl::LIGHTING) ||
                 zgl::isEnabled(zgl::COLOR_MATERIAL));
}

} // namespace
