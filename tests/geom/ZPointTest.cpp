/*
 * Checks ZPoint's arithmetic, interpolation, rotations, measures and printing on plain values,
 * then its projection and drawing against a GL context. Many operations come in two forms, one
 * returning a new point and one changing the point itself, and the tests cover both. The last two
 * tests use the GLTest fixture and set up their matrices before calling the point, because its
 * results there depend on the current GL state.
 */
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <cmath>

#include "geom/ZPoint.h"
#include "tests/support/GLFixture.h"

namespace {

const float kPi = 3.14159265358979f;

// An eps of 0 demands equal values, though -0 still equals 0; callers pass it where the float
// results are exact.
void expectNear(ZPoint p, float x, float y, float z, float eps = 1e-5f) {
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
    EXPECT_NEAR(p.z, z, eps);
}

TEST(ZPoint, Constructors) {
    expectNear(ZPoint(), 0, 0, 0, 0);
    expectNear(ZPoint(2), 2, 2, 2, 0);
    expectNear(ZPoint(2, 3), 2, 3, 0, 0);
    expectNear(ZPoint(2, 3, 4), 2, 3, 4, 0);
}

TEST(ZPoint, ArithmeticReturnsNewPointsAndCompoundFormsChangeInPlace) {
    ZPoint a(1, 2, 3), b(4, 5, 6);
    expectNear(a + b, 5, 7, 9, 0);
    expectNear(a - b, -3, -3, -3, 0);
    expectNear(a * b, 4, 10, 18, 0);
    expectNear(a * 2, 2, 4, 6, 0);
    expectNear(a / 2, 0.5f, 1, 1.5f, 0);
    expectNear(a, 1, 2, 3, 0); // unchanged by the binary forms
    // c goes to (5, 7, 9), (9, 12, 15) and (8, 10, 12), then through the scalings to (4, 10, 24),
    // (8, 20, 48) and (2, 5, 12). The second += takes its point by pointer.
    ZPoint c = a;
    c += b;
    c += &b;
    c -= a;
    expectNear(c, 8, 10, 12, 0);
    c *= ZPoint(0.5f, 1, 2);
    c *= 2;
    c /= 4;
    expectNear(c, 2, 5, 12, 0);
}

TEST(ZPoint, LerpHitsItsEndsAndExtrapolates) {
    ZPoint a(1, 2, 3), b(5, -2, 7);
    ZPoint at0 = a.lerpTo(b, 0);
    // At 0 the start has to come back exactly, not just within the tolerance used for the other
    // positions.
    EXPECT_EQ(at0.x, a.x);
    EXPECT_EQ(at0.y, a.y);
    EXPECT_EQ(at0.z, a.z);
    expectNear(a.lerpTo(b, 1), 5, -2, 7);
    expectNear(a.lerpTo(b, 0.5f), 3, 0, 5);
    expectNear(a.lerpTo(b, 2), 9, -6, 11);
    expectNear(a.lerpTo(b, -1), -3, 6, -1);
    // Kept for last because it changes a: x goes from 1 to 1 + 0.25 * 4 = 2.
    a.lerpSelfTo(b, 0.25f);
    expectNear(a, 2, 1, 4);
}

TEST(ZPoint, Rotations) {
    struct Case {
        const char* name;
        ZPoint got;
        ZPoint want;
    } cases[] = {
        {"Z about origin", ZPoint(1, 0, 5).rotateZ(kPi / 2, ZPoint()), ZPoint(0, 1, 5)},
        {"Z about a centre keeps z", ZPoint(11, 10, 3).rotateZ(kPi / 2, ZPoint(10, 10, 7)),
         ZPoint(10, 11, 3)},
        {"X turns +z towards +y", ZPoint(0, 0, 1).rotateX(kPi / 2), ZPoint(0, 1, 0)},
        {"Y turns +x towards +z", ZPoint(1, 0, 0).rotateY(kPi / 2), ZPoint(0, 0, 1)},
        {"on the axis stays", ZPoint(3, 4, 5).rotateZ(1.0f, ZPoint(3, 4, 0)), ZPoint(3, 4, 5)},
        {"X about a centre keeps x", ZPoint(7, 1, 2).rotateX(kPi, ZPoint(0, 1, 1)),
         ZPoint(7, 1, 0)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(c.got, c.want.x, c.want.y, c.want.z);
    }
    // Each turn starts from the result of the one before: +x goes to +y, +y to -z, and -z back to
    // +x.
    ZPoint p(1, 0, 0);
    p.rotateSelfZ(kPi / 2, ZPoint());
    expectNear(p, 0, 1, 0);
    p.rotateSelfX(kPi / 2, ZPoint());
    expectNear(p, 0, 0, -1);
    p.rotateSelfY(kPi / 2, ZPoint());
    expectNear(p, 1, 0, 0);
}

TEST(ZPoint, NormalizeFromPlacesBeyondTheTarget) {
    // The result lies len past the target on the line from the point: from (3, 4) through the
    // origin, 5 further on, is (-3, -4).
    ZPoint p(3, 4, 0);
    p.normalizeSelfFrom(ZPoint(0, 0, 0), 5);
    expectNear(p, -3, -4, 0);
    // A point on its target has direction 0: it moves along +x.
    ZPoint q(2, 2, 9);
    // The direction is taken in x and y alone, so the differing z does not count; the result takes
    // the target's z, 1.
    q.normalizeSelfFrom(ZPoint(2, 2, 1), 3);
    expectNear(q, 5, 2, 1);

    // The results fit a + (b - a) * (d / len - 1), with d the distance from a to b: for d = 10 and
    // len = 20 the factor is -0.5, which gives -5.
    ZPoint a(0, 0, 0), b(10, 0, 0);
    expectNear(a.normalizeFrom(b, 10), 0, 0, 0);  // at d = len unchanged
    expectNear(a.normalizeFrom(b, 5), 10, 0, 0);  // at d = 2 len: p
    expectNear(a.normalizeFrom(b, 20), -5, 0, 0); // below len: away from p
}

TEST(ZPoint, Measures) {
    EXPECT_FLOAT_EQ(ZPoint(1, 2, 3).distanceFrom(ZPoint(4, 6, 3)), 5);
    EXPECT_FLOAT_EQ(ZPoint(3, 0, 4).vectorLength(), 5);
    EXPECT_EQ(ZPoint(1, 1).thetaFrom(ZPoint(1, 1)), 0);
    EXPECT_NEAR(ZPoint(0, 0).thetaFrom(ZPoint(0, 5)), kPi / 2, 1e-6);
    // dotProductWith() returns the angle between the vectors, not their product. Both need unit
    // length: (2, 0, 0) with (1, 0, 0) has product 2, which has no arc cosine, hence the NaN
    // below.
    EXPECT_NEAR(ZPoint(1, 0, 0).dotProductWith(ZPoint(1, 0, 0)), 0, 1e-6);
    EXPECT_NEAR(ZPoint(1, 0, 0).dotProductWith(ZPoint(-1, 0, 0)), kPi, 1e-6);
    EXPECT_TRUE(std::isnan(ZPoint(2, 0, 0).dotProductWith(ZPoint(1, 0, 0))));
    expectNear(ZPoint(1, 0, 0).crossProductWith(ZPoint(0, 1, 0)), 0, 0, 1, 0);
}

TEST(ZPoint, AbsClearsSignsAndSwapExchanges) {
    ZPoint a = ZPoint(-1, 0, -0.0f).abs();
    expectNear(a, 1, 0, 0, 0);
    // The comparison above cannot tell -0 from 0, so the sign bit is checked by itself.
    EXPECT_FALSE(std::signbit(a.z));
    ZPoint p(1, 2, 3), q(4, 5, 6);
    p.swap(q);
    expectNear(p, 4, 5, 6, 0);
    expectNear(q, 1, 2, 3, 0);
}

TEST(ZPoint, NormalizeSelfMakesUnitLength) {
    ZPoint p(0, 3, 4);
    p.normalizeSelf();
    expectNear(p, 0, 0.6f, 0.8f);
}

TEST(ZPoint, PrintlnUsesDefaultFloatFormatting) {
    testing::internal::CaptureStdout();
    ZPoint(1, 2.5f, 0).println();
    ZPoint(1234567.0f, 0.0001f, -3).println();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ZPoint(1 , 2.5 , 0)\nZPoint(1.23457e+06 , 0.0001 , -3)\n");
}

TEST_F(GLTest, SelfToWindowSpaceProjectsToTopLeftPixels) {
    useSize(800, 600);
    // With both matrices at identity the point is already in the -1 to 1 range of the view. So x =
    // 0.5 lands at 1.5 / 2 * 800 = 600, and y = 0.5 at 600 - 450 = 150, counted from the top. The
    // z of 0.3 is expected to become 0.
    zgl::matrixMode(zgl::PROJECTION);
    zgl::loadIdentity();
    zgl::matrixMode(zgl::MODELVIEW);
    zgl::loadIdentity();
    ZPoint p(0, 0, 0);
    p.selfToWindowSpace();
    expectNear(p, 400, 300, 0);
    ZPoint q(0.5f, 0.5f, 0.3f);
    q.selfToWindowSpace();
    expectNear(q, 600, 150, 0, 1e-3f);
}

TEST_F(GLTest, GlVertexAndGlTranslateEmitThePoint) {
    // In the frame transform a point is drawn at its own pixel.
    useSize(200, 100);
    zgl::pushMatrix();
    zgl::translatef(-100, 50, -50);
    zgl::scalef(1, -1, 1);
    // This has to come before begin() so that the matrix holds the shift when the vertex is sent.
    // The point ends at (10 + 5.5, 20 + 7.5) = (15.5, 27.5), the centre of pixel (15, 27).
    ZPoint(10, 20, 0).glTranslate();
    zgl::begin(zgl::POINTS);
    ZPoint(5.5f, 7.5f, 0).glVertex();
    zgl::end();
    zgl::popMatrix();
    zgl::finish();
    EXPECT_EQ(pixelAt(15, 27), (std::vector<int>{255, 255, 255}));
}

} // namespace
