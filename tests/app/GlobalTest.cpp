// The painter: construction, input, stroke capture, and the two stroke
// passes with the palette colours and style entries that steer them.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <cstdlib>
#include <vector>

#include "app/Global.h"
#include "path/ZPath.h"
#include "tests/support/RandomDraws.h"
#include "tests/support/FeedbackCapture.h"
#include "tests/support/GLFixture.h"
#include "shell/input.h"
#include "shell/shell.h"
#include "draw/utils.h"

namespace {

class Painter : public GLTest {
  protected:
    // The first frame constructs the painter.
    Global& start() {
        _execute_frame();
        EXPECT_NE(instance, nullptr);
        return *instance;
    }
    // The first loop runs on the grey start-up background, which the drip
    // phase takes for paint; from the next frame on the canvas is black.
    Global& startOnBlack() {
        Global& g = start();
        _execute_frame();
        g.killAllDrops();
        return g;
    }
    // A fresh shell and painter within one test.
    static void restart() {
        resetShell();
        useSize(1440, 900);
    }
    static void press(int x, int y, int button = 0) { mouseFunc(button, 0, x, y); }
    static void release(int x, int y, int button = 0) { mouseFunc(button, 1, x, y); }

    // A stroke whose pointer rested at (x, y) for n frames.
    static ZPath* restingStroke(float x, float y, int n) {
        auto* path = new ZPath();
        for (int i = 0; i < n; i++)
            path->points.push_back(new ZPoint(x, y, 0));
        return path;
    }

    // Palette colours (0.1, 0.2, 0.3), (0.4, 0.05, 0.15), (0.25, 0.35, 0.45)
    // and a style table of 0.3 with the given entries.
    static void setTables(Global& g, float e0, float e1, float e50, float e67) {
        g.palette.table.entries = {0.6f, 0.7f, 0.8f, 0.9f, 0.55f, 0.65f, 0.75f, 0.85f, 0.95f};
        g.style.entries.assign(68, 0.3f);
        g.style.entries[0] = e0;
        g.style.entries[1] = e1;
        g.style.entries[50] = e50;
        g.style.entries[67] = e67;
    }

    static bool allBlack() {
        for (uint8_t b : readRGB())
            if (b) return false;
        return true;
    }
};

std::vector<FeedbackVertex> flatten(std::vector<FeedbackPrimitive>::const_iterator begin,
                                    std::vector<FeedbackPrimitive>::const_iterator end) {
    std::vector<FeedbackVertex> out;
    for (auto it = begin; it != end; ++it)
        out.insert(out.end(), it->vertices.begin(), it->vertices.end());
    return out;
}

void expectColour(const FeedbackVertex& v, float r, float g, float b, float a) {
    EXPECT_NEAR(v.r, r, 2e-3);
    EXPECT_NEAR(v.g, g, 2e-3);
    EXPECT_NEAR(v.b, b, 2e-3);
    EXPECT_NEAR(v.a, a, 2e-3);
}

// Vertices of the strips a phase drew, in submission order (each triangle
// after the first adds its last vertex), for the triangles [begin, end).
std::vector<FeedbackVertex> strip(const std::vector<FeedbackPrimitive>& prims, size_t begin,
                                  size_t end) {
    std::vector<FeedbackVertex> out = prims[begin].vertices;
    for (size_t i = begin + 1; i < end; i++)
        out.push_back(prims[i].vertices[2]);
    return out;
}

TEST_F(Painter, ConstructionSeedsTheGeneratorAndDrawsOnlyThePalette) {
    auto expected = draws(2, 9);
    srand(12345); // the painter re-seeds with 2 whatever came before
    Global& g = start();
    EXPECT_EQ(g.palette.table.entries, std::deque<float>(expected.begin(), expected.end()));
    EXPECT_TRUE(g.style.entries.empty());
    EXPECT_TRUE(g.paths.empty());
    EXPECT_TRUE(g.drips.empty());
    EXPECT_FALSE(g.drawing);
    EXPECT_FALSE(g.showLogo);
    EXPECT_EQ(g.maxDrips, 2000);

    // The first loop switches the clear colour to black for later frames.
    _execute_frame();
    float clear[4];
    zgl::getFloatv(zgl::COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0] + clear[1] + clear[2] + clear[3], 0.0f);
}

TEST_F(Painter, EveryFrameWhileHeldAddsTheMousePosition) {
    Global& g = start();
    press(100, 120);
    ASSERT_EQ(g.paths.size(), 1u);
    EXPECT_TRUE(g.drawing);
    EXPECT_TRUE(g.paths[0]->points.empty()); // its first point comes with the next frame
    EXPECT_FLOAT_EQ(g.paths[0]->width, 1.5f);

    _execute_frame();
    mouseMotionFunc(130, 150);
    _execute_frame();
    _execute_frame(); // the pointer rests: an equal point
    release(140, 160);
    EXPECT_FALSE(g.drawing);
    _execute_frame();

    const auto& pts = g.paths[0]->points;
    ASSERT_EQ(pts.size(), 3u);
    float expected[3][2] = {{100, 120}, {130, 150}, {130, 150}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(pts[i]->x, expected[i][0]);
        EXPECT_EQ(pts[i]->y, expected[i][1]);
        EXPECT_EQ(pts[i]->z, 0);
    }
    EXPECT_NE(pts[1], pts[2]);

    // Right and middle buttons start strokes alike.
    for (int button : {2, 1}) {
        press(500, 500, button);
        _execute_frame();
        release(500, 500, button);
    }
    EXPECT_EQ(g.paths.size(), 3u);
    EXPECT_EQ(g.paths[2]->points.size(), 1u);
}

TEST_F(Painter, KeysToggleTheLogoAndSpaceStartsANewStyle) {
    Global& g = start();
    keyboardDown('l', 0, 0);
    EXPECT_TRUE(g.showLogo);
    keyboardDown('L', 0, 0);
    EXPECT_TRUE(g.showLogo);
    keyboardDown('l', 0, 0);
    EXPECT_FALSE(g.showLogo);
    specialFunc(108, 0, 0); // Insert: the code alone decides
    EXPECT_TRUE(g.showLogo);
    specialFunc(108, 0, 0);
    EXPECT_FALSE(g.showLogo);

    press(200, 200);
    _execute_frame();
    mouseMotionFunc(400, 300);
    _execute_frame();
    release(400, 300);
    _execute_frame();
    EXPECT_FALSE(g.style.entries.empty());

    auto expected = draws(99, 9);
    keyboardDown(' ', 0, 0);
    EXPECT_TRUE(g.paths.empty());
    EXPECT_TRUE(g.drips.empty());
    EXPECT_TRUE(g.style.entries.empty());
    // The palette takes the first nine draws of the new style.
    EXPECT_EQ(g.palette.table.entries, std::deque<float>(expected.begin(), expected.end()));
    _execute_frame();
    _execute_frame();
    EXPECT_TRUE(allBlack());
}

TEST_F(Painter, SpaceWhileHeldAddsNothingUntilTheNextPress) {
    Global& g = startOnBlack();
    press(300, 300);
    _execute_frame();
    mouseMotionFunc(350, 320);
    _execute_frame();
    keyboardDown(' ', 350, 320);
    EXPECT_TRUE(g.paths.empty());
    EXPECT_TRUE(g.drawing); // the button is still down
    for (int i = 0; i < 3; i++) {
        mouseMotionFunc(360 + 10 * i, 330);
        _execute_frame();
    }
    EXPECT_TRUE(g.paths.empty());
    EXPECT_TRUE(allBlack());

    release(400, 330);
    press(500, 500);
    _execute_frame();
    ASSERT_EQ(g.paths.size(), 1u);
    ASSERT_EQ(g.paths[0]->points.size(), 1u);
    EXPECT_EQ(g.paths[0]->points[0]->x, 500);
}

TEST_F(Painter, AStrokeWithoutPointsIsSkippedByEveryPhase) {
    Global& g = startOnBlack();
    // Press and release between two frames: a stroke with no points.
    press(300, 300);
    release(300, 300);
    ASSERT_EQ(g.paths.size(), 1u);
    for (int i = 0; i < 3; i++)
        _execute_frame();
    EXPECT_TRUE(g.paths[0]->points.empty());
    EXPECT_TRUE(allBlack());

    // Later strokes draw as usual, before and after another empty one.
    press(600, 400);
    for (int i = 0; i < 4; i++) {
        mouseMotionFunc(600 + 20 * i, 400 + 10 * i);
        _execute_frame();
    }
    release(660, 430);
    press(700, 700);
    release(700, 700);
    for (int i = 0; i < 3; i++)
        _execute_frame();
    EXPECT_EQ(g.paths.size(), 3u);
    EXPECT_FALSE(allBlack());
    keyboardDown(' ', 0, 0);
    _execute_frame();
    _execute_frame();
    EXPECT_TRUE(allBlack());
}

TEST_F(Painter, MeltPassUsesColourZeroAlpha50AndEntry67ForTheRule) {
    struct Case {
        float e67;
        bool brush;
    } cases[] = {{0.5f, false}, {0.51f, true}, {0.2f, false}, {0.99f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry 67 = " << c.e67);
        restart();
        Global& g = start();
        setTables(g, 0.3f, 0.3f, 0.4f, c.e67);
        // A pointer at rest: every side point pinches to its centre + (h, 0).
        g.paths.push_back(restingStroke(700, 400, 3));
        auto prims = captureInFrame([&] { g.meltPass(); });
        ASSERT_EQ(prims.size(), 64u); // 33 points after smooth(4): 66 vertices
        auto v = strip(prims, 0, prims.size());
        for (int k : {0, 8, 16, 32}) {
            int r = 32 - k;
            float h = c.brush ? 25 : 33 * (0.25f - ((k / 33.0f) * (r * 0.5f)) / 33 * 0.5f);
            EXPECT_NEAR(v[2 * k].x, 700 + h, 1e-2) << "point " << k;
            EXPECT_NEAR(v[2 * k + 1].y, 400, 1e-2);
        }
        for (const FeedbackVertex& x : v)
            expectColour(x, 0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_EQ(g.paths[0]->points.size(), 3u); // the captured stroke is untouched
    }
}

TEST_F(Painter, MeltPassRibbonFollowsTheSmoothedTwiceMeltedCopy) {
    Global& g = start();
    setTables(g, 0.3f, 0.3f, 1, 0.3f);
    auto* path = new ZPath();
    for (ZPoint p : {ZPoint(600, 300), ZPoint(650, 320), ZPoint(700, 380), ZPoint(690, 450)})
        path->points.push_back(new ZPoint(p));
    g.paths.push_back(path);
    auto v = strip(captureInFrame([&] { g.meltPass(); }), 0, 96);

    ZPath once(path->points);
    once.smooth(4);
    once.melt(0.5f);
    ZPath twice(path->points);
    twice.smooth(4);
    twice.melt(0.5f);
    twice.melt(0.5f);
    ASSERT_EQ(v.size(), 2 * twice.points.size());
    float apart = 0;
    for (size_t k = 0; k < twice.points.size(); k++) {
        // Rule 0 sides are symmetric about their centre.
        float mx = (v[2 * k].x + v[2 * k + 1].x) / 2, my = (v[2 * k].y + v[2 * k + 1].y) / 2;
        EXPECT_NEAR(mx, twice.points[k]->x, 1e-2) << "point " << k;
        EXPECT_NEAR(my, twice.points[k]->y, 1e-2) << "point " << k;
        apart = std::max(apart, twice.points[k]->distanceFrom(*once.points[k]));
    }
    EXPECT_GT(apart, 1); // one melt would not have passed
}

TEST_F(Painter, RibbonPassChoosesEachRibbonByEntries1And0) {
    struct Case {
        float e1, e0;
        bool firstBrush, secondBrush;
    } cases[] = {{0.6f, 0.6f, true, true},
                 {0.6f, 0.5f, true, false},
                 {0.5f, 0.6f, false, true},
                 {0.5f, 0.5f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entries 1, 0 = " << c.e1 << ", " << c.e0);
        restart();
        Global& g = start();
        setTables(g, c.e0, c.e1, 0.4f, 0.3f);
        g.paths.push_back(restingStroke(700, 400, 3)); // 17 points once trimmed
        auto prims = captureInFrame([&] { g.ribbonPass(); });
        size_t first = c.firstBrush ? 32 : 15, second = c.secondBrush ? 32 : 15;
        ASSERT_EQ(prims.size(), first + second);
        auto a = strip(prims, 0, first), b = strip(prims, first, first + second);

        // Brush ribbons pinch at the widest half-width 50 * width; bands
        // start at P0 + (r, 0, 0) with r = 17 * width * 0.4.
        float ax = c.firstBrush ? 720 : 700 + (float)(17 * (0.4f * 0.4));
        float bx = c.secondBrush ? 709 + 15 : 709 + (float)(17 * (0.3f * 0.4));
        EXPECT_NEAR(a[0].x, ax, 1e-2);
        EXPECT_NEAR(a[0].y, 400, 1e-2);
        EXPECT_NEAR(b[0].x, bx, 1e-2);
        EXPECT_NEAR(b[0].y, 409, 1e-2);
        for (const auto& x : a) {
            if (c.firstBrush)
                expectColour(x, 0.4f, 0.05f, 0.15f, 1);
            else
                EXPECT_NEAR(x.a, 1, 2e-3); // lit: only the alpha is the colour's
        }
        for (const auto& x : b) {
            if (c.secondBrush)
                expectColour(x, 0.25f, 0.35f, 0.45f, 0.8f);
            else
                EXPECT_NEAR(x.a, 0.8f, 2e-3);
        }
        EXPECT_FALSE(zgl::isEnabled(zgl::LIGHTING));
    }
}

TEST_F(Painter, RibbonPassTrimsTheSmoothedCopyAndShiftsTheSecondRibbon) {
    Global& g = start();
    setTables(g, 0.6f, 0.6f, 0.4f, 0.3f); // both ribbons brush strokes
    auto* path = new ZPath();
    for (ZPoint p : {ZPoint(600, 300), ZPoint(610, 340), ZPoint(640, 360), ZPoint(700, 365)})
        path->points.push_back(new ZPoint(p));
    g.paths.push_back(path);
    ZPath centres(path->points);
    centres.smooth(4);
    centres.eatPointsFromBothEnds(8);
    size_t m = centres.points.size(); // 33
    auto prims = captureInFrame([&] { g.ribbonPass(); });
    ASSERT_EQ(prims.size(), 2 * (2 * m - 2));
    auto a = strip(prims, 0, 2 * m - 2), b = strip(prims, 2 * m - 2, prims.size());
    for (size_t k = 0; k < m; k++) {
        SCOPED_TRACE(testing::Message() << "point " << k);
        // Brush sides are symmetric about their centre unless pinched.
        EXPECT_NEAR((a[2 * k].x + a[2 * k + 1].x) / 2, centres.points[k]->x, 1e-2);
        EXPECT_NEAR((a[2 * k].y + a[2 * k + 1].y) / 2, centres.points[k]->y, 1e-2);
        EXPECT_NEAR((b[2 * k].x + b[2 * k + 1].x) / 2, centres.points[k]->x + 9, 1e-2);
        EXPECT_NEAR((b[2 * k].y + b[2 * k + 1].y) / 2, centres.points[k]->y + 9, 1e-2);
    }
}

TEST_F(Painter, PassesVisitNewestFirstAndPass2FollowsPass1) {
    Global& g = start();
    setTables(g, 0.6f, 0.6f, 0.4f, 0.3f);
    g.paths.push_back(restingStroke(300, 300, 3)); // older
    g.paths.push_back(restingStroke(900, 600, 3)); // newer
    auto prims = captureInFrame([&] { g.loop(); });
    // Pass 1: 64 triangles per stroke; pass 2: two brush ribbons of 32.
    ASSERT_GE(prims.size(), 2 * 64 + 4 * 32u);
    auto near = [](const FeedbackVertex& v, float x, float y) {
        return std::abs(v.x - x) < 60 && std::abs(v.y - y) < 60;
    };
    size_t at = 0;
    struct Span {
        size_t count;
        float x, y, alpha;
    } spans[] = {{64, 900, 600, 0.4f}, {64, 300, 300, 0.4f}, {32, 900, 600, 1},
                 {32, 900, 600, 0.8f}, {32, 300, 300, 1},    {32, 300, 300, 0.8f}};
    for (const Span& s : spans) {
        for (const auto& v : flatten(prims.begin() + at, prims.begin() + at + s.count)) {
            ASSERT_TRUE(near(v, s.x, s.y)) << "triangle group at " << at;
            ASSERT_NEAR(v.a, s.alpha, 2e-3) << "triangle group at " << at;
        }
        at += s.count;
    }
}

} // namespace
