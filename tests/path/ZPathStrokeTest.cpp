// The ribbon (stroke) and the psychedelic band, read back through GL
// feedback in an orthographic pixel view (y down, depth = 0.5 - z / 2000).
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <cmath>

#include "path/ZPath.h"
#include "tests/support/FeedbackCapture.h"
#include "tests/support/GLFixture.h"

namespace {

class ZPathStroke : public GLTest {
  protected:
    void SetUp() override {
        GLTest::SetUp();
        usePixelView();
    }
};

void append(ZPath& path, std::initializer_list<ZPoint> pts) {
    for (const ZPoint& p : pts)
        path.points.push_back(new ZPoint(p));
}

// The vertices of the triangle strips a call drew, in submission order:
// feedback reports a strip as its triangles; each one after the first adds
// its last vertex.
std::vector<FeedbackVertex> stripVertices(const std::vector<FeedbackPrimitive>& prims) {
    std::vector<FeedbackVertex> out;
    for (size_t i = 0; i < prims.size(); i++) {
        EXPECT_EQ(prims[i].kind, FeedbackPrimitive::Polygon);
        EXPECT_EQ(prims[i].vertices.size(), 3u);
        if (i == 0)
            out = prims[0].vertices;
        else
            out.push_back(prims[i].vertices[2]);
    }
    return out;
}

std::vector<FeedbackVertex> strokeStrip(const ZPath& path) {
    return stripVertices(FeedbackCapture::capture([&] { path.stroke(0, false); }));
}

void expectAt(const FeedbackVertex& v, float x, float y, double tolerance = 2e-3) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
}

// A horizontal path at y = 100: the +pi/2 side of every point is +y (down),
// so the strip alternates (x, 100 + h) and (x, 100 - h).
void expectHalfWidths(const std::vector<FeedbackVertex>& strip, const std::vector<float>& xs,
                      const std::vector<float>& hs) {
    ASSERT_EQ(strip.size(), 2 * xs.size());
    for (size_t k = 0; k < xs.size(); k++) {
        SCOPED_TRACE(testing::Message() << "point " << k);
        expectAt(strip[2 * k], xs[k], 100 + hs[k]);
        expectAt(strip[2 * k + 1], xs[k], 100 - hs[k]);
    }
}

TEST_F(ZPathStroke, NoRibbonBelowTwoPoints) {
    ZPath none, one;
    append(one, {{100, 100}});
    EXPECT_TRUE(FeedbackCapture::capture([&] { none.stroke(0, false); }).empty());
    EXPECT_TRUE(FeedbackCapture::capture([&] { one.stroke(0, false); }).empty());
    // The curve forms need four control points; with fewer they draw nothing.
    ZPath three;
    append(three, {{100, 100}, {200, 100}, {300, 100}});
    EXPECT_TRUE(FeedbackCapture::capture([&] { three.stroke(10, true); }).empty());
    EXPECT_TRUE(FeedbackCapture::capture([&] { three.renderAsBezier(10); }).empty());
}

TEST_F(ZPathStroke, TwoPointsGiveFourVerticesAtTheEndWidthOfRuleZero) {
    ZPath path;
    append(path, {{100, 100}, {200, 100}});
    // Rule 0 at both ends: N * width * weight = 2 * 1.5 * 10.
    expectHalfWidths(strokeStrip(path), {100, 200}, {30, 30});
}

TEST_F(ZPathStroke, TheThreeHalfWidthRules) {
    // Uneven spacing: the raw side spacings are 8, 10, 26, 21 and 2.
    std::vector<float> xs = {100, 104, 110, 130, 131};
    struct Case {
        int mode;
        float width, weight;
        std::vector<float> halfWidths;
    } cases[] = {
        {0, 0.5f, 0.5f, {1.25f, 1.1f, 1.05f, 1.1f, 1.25f}},    // waist, ignores spacing
        {0, 1.5f, 10, {75, 73.65f, 73.2f, 73.65f, 75}},        // 5 * (15 - 2.25 j r / 25)
        {1, 0.5f, 0.5f, {0.04f, 0.05f, 0.13f, 0.105f, 0.01f}}, // 5 * spacing / 1000
        {2, 0.5f, 0.5f, {17, 15, 0.5f, 4, 23}},                // max(0.5, 25 - spacing)
        {3, 0.5f, 9, {17, 15, 0.5f, 4, 23}},                   // every other mode: brush
        {-1, 0.5f, 0.5f, {17, 15, 0.5f, 4, 23}},
        {2, 0.3f, 0.5f, {7, 5, 0.5f, 0.5f, 13}}, // max(0.5, 15 - spacing)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " width " << c.width);
        ZPath path;
        for (float x : xs)
            append(path, {{x, 100}});
        path.widthMode = c.mode;
        path.width = c.width;
        path.weight = c.weight;
        expectHalfWidths(strokeStrip(path), xs, c.halfWidths);
    }
}

TEST_F(ZPathStroke, EvenBrushStrokeHasOneWidthAndDiagonalsKeepIt) {
    // Evenly spaced along a 3-4-5 diagonal: spacing 10 everywhere, h = 15,
    // the sides along the unit normal (-0.8, 0.6) on the +pi/2 side.
    ZPath path;
    for (int i = 0; i < 4; i++)
        append(path, {{100.0f + 3 * i, 100.0f + 4 * i}});
    path.widthMode = 2;
    path.width = 0.5f;
    auto strip = strokeStrip(path);
    ASSERT_EQ(strip.size(), 8u);
    for (int i = 0; i < 4; i++) {
        float cx = 100.0f + 3 * i, cy = 100.0f + 4 * i;
        expectAt(strip[2 * i], cx - 0.8f * 15, cy + 0.6f * 15);
        expectAt(strip[2 * i + 1], cx + 0.8f * 15, cy - 0.6f * 15);
    }
}

TEST_F(ZPathStroke, AZeroOffsetPinchesTheRibbonToTheRight) {
    // The pointer rested: equal first two points. Both sides of the first
    // point land at its centre plus (h, 0), with the brush's widest h.
    ZPath path;
    append(path, {{100, 100}, {100, 100}, {150, 100}, {150, 100}});
    path.widthMode = 2;
    path.width = 0.5f;
    auto strip = strokeStrip(path);
    ASSERT_EQ(strip.size(), 8u);
    expectAt(strip[0], 125, 100);
    expectAt(strip[1], 125, 100);
    expectAt(strip[6], 175, 100);
    expectAt(strip[7], 175, 100);
    // The interior points see neighbours 50 apart: h = max(0.5, 25 - 50).
    expectAt(strip[2], 100, 100.5f);
    expectAt(strip[3], 100, 99.5f);
}

TEST_F(ZPathStroke, OutlineRunsDownOneSideAndBackUpTheOther) {
    ZPath path;
    append(path, {{100, 100}, {200, 100}, {300, 100}});
    path.filled = false;
    path.outlined = true;
    path.width = 0.5f;
    path.weight = 0.5f; // rule 0: h = 0.75, 2/3, 0.75
    auto lines = FeedbackCapture::capture([&] { path.stroke(0, false); });
    ASSERT_EQ(lines.size(), 6u);
    float expected[6][2] = {{100, 99.25f},  {200, 99.333333f},  {300, 99.25f},
                            {300, 100.75f}, {200, 100.666667f}, {100, 100.75f}};
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(testing::Message() << "segment " << i);
        EXPECT_EQ(lines[i].kind, FeedbackPrimitive::Line);
        expectAt(lines[i].vertices[0], expected[i][0], expected[i][1]);
        expectAt(lines[i].vertices[1], expected[(i + 1) % 6][0], expected[(i + 1) % 6][1]);
    }

    path.outlined = false;
    EXPECT_TRUE(FeedbackCapture::capture([&] { path.stroke(0, false); }).empty());
}

TEST_F(ZPathStroke, BezierFormFollowsTheSamplesButCountsThePathsPoints) {
    ZPath path;
    append(path, {{100, 100}, {200, 100}, {300, 100}, {400, 100}});
    path.width = 0.5f;
    path.weight = 0.5f;
    auto strip = stripVertices(FeedbackCapture::capture([&] { path.stroke(10, true); }));
    ASSERT_EQ(strip.size(), 20u);
    // N = 4 path points, m = 10 samples: the ends get 4 * 0.25 = 1 and
    // sample 5 gets 4 * (0.25 - 0.5 * 2 / 10 * 0.5) = 0.8.
    expectAt(strip[0], 100, 101);
    expectAt(strip[1], 100, 99);
    expectAt(strip[10], 100 + 300 * 5 / 9.0f, 100.8f);
    expectAt(strip[19], 400, 99);
}

TEST_F(ZPathStroke, StrokeLeavesThePathAsItWas) {
    ZPath path;
    append(path, {{100, 100, 1}, {140, 130, 2}, {150, 190, 3}, {220, 160, 4}});
    path.outlined = true;
    path.widthMode = 2;
    std::vector<ZPoint*> objects(path.points.begin(), path.points.end());
    std::vector<ZPoint> values;
    for (ZPoint* p : objects)
        values.push_back(*p);
    FeedbackCapture::capture([&] {
        path.stroke(0, false);
        path.stroke(12, true);
        path.extrudePsychedelic();
    });
    ASSERT_EQ(path.points.size(), 4u);
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(path.points[i], objects[i]);
        EXPECT_EQ(path.points[i]->x, values[i].x);
        EXPECT_EQ(path.points[i]->y, values[i].y);
        EXPECT_EQ(path.points[i]->z, values[i].z);
    }
    EXPECT_TRUE(path.outlined);
    EXPECT_EQ(path.widthMode, 2);
    EXPECT_FLOAT_EQ(path.width, 1.5f);
}

float depthOf(float z) {
    return 0.5f - z / 2000;
}

TEST_F(ZPathStroke, ExtrusionVerticesAlternateAcrossThePath) {
    ZPath path;
    for (int i = 0; i < 100; i++)
        append(path, {{700, 100.0f + 7 * i, 0}});
    path.width = 0.4f; // r = 100 * 0.4 * 0.4 = 16
    auto prims = FeedbackCapture::capture([&] { path.extrudePsychedelic(); });
    EXPECT_EQ(prims.size(), 98u);
    auto strip = stripVertices(prims);
    ASSERT_EQ(strip.size(), 100u);
    for (int i : {0, 1, 2, 50, 99}) {
        SCOPED_TRACE(testing::Message() << "vertex " << i);
        double phi = (double)((float)i * 3.16f);
        float dx = (float)(16.0f * std::cos(phi)), dz = (float)(16.0f * std::sin(phi));
        expectAt(strip[i], 700 + dx, 100.0f + 7 * i);
        EXPECT_NEAR(strip[i].z, depthOf(dz), 1e-6);
    }
    // The first vertex is P0 + (r, 0, 0); the second about P1 + (-r, 0, -0.018 r).
    expectAt(strip[0], 716, 100);
    EXPECT_NEAR(strip[1].x, 684, 0.01);
    EXPECT_NEAR(strip[1].z, depthOf(-0.2946f), 1e-6);
}

TEST_F(ZPathStroke, ExtrusionNormalsAreRawOffsetsFromThePreviousPathPoint) {
    // Light 0 shines along +z and the colour is 0.5 grey, so a vertex lit
    // with normal n gets 0.2 * 0.5 + 0.5 * n.z: the colour reads back n.z.
    ZPath path;
    append(path, {{100, 100, 0}, {100, 200, 0.3f}, {100, 300, 1}});
    float r = (float)(3.0 * (1.5 * 0.4));
    zgl::color4f(0.5f, 0.5f, 0.5f, 1);
    zgl::normal3f(0, 0, 0.5f);
    auto prims = FeedbackCapture::capture([&] { path.extrudePsychedelic(); });
    auto strip = stripVertices(prims);
    ASSERT_EQ(strip.size(), 3u);
    auto litBy = [](float nz) { return 0.1f + 0.5f * nz; };
    // The first vertex has no normal of its own: the current one applies.
    EXPECT_NEAR(strip[0].r, litBy(0.5f), 2e-3);
    // Then V(i) - P(i-1), not normalised, P(i-1) without its offset.
    float v1z = 0.3f + (float)(r * std::sin((double)3.16f));
    float v2z = 1.0f + (float)(r * std::sin((double)(2 * 3.16f)));
    EXPECT_NEAR(strip[1].r, litBy(v1z - 0), 2e-3);
    EXPECT_NEAR(strip[2].r, litBy(v2z - 0.3f), 2e-3);
    EXPECT_FALSE(zgl::isEnabled(zgl::LIGHTING));
    EXPECT_FALSE(zgl::isEnabled(zgl::LIGHT0));
    EXPECT_FALSE(zgl::isEnabled(zgl::COLOR_MATERIAL));
}

TEST_F(ZPathStroke, ShortExtrusionsDrawNoTriangle) {
    for (int n : {0, 1, 2, 3}) {
        ZPath path;
        for (int i = 0; i < n; i++)
            append(path, {{100, 100.0f + 10 * i}});
        auto prims = FeedbackCapture::capture([&] { path.extrudePsychedelic(); });
        EXPECT_EQ(prims.size(), (size_t)(n > 2 ? n - 2 : 0)) << n << " points";
        EXPECT_FALSE(zgl::isEnabled(zgl::LIGHTING));
    }
}

} // namespace
