#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Global.h"
#include "gfx/ZImage.h"
#include "path/ZPath.h"
#include "tests/support/FeedbackCapture.h"
#include "tests/support/GLFixture.h"
#include "shell/shell.h"

namespace {

// One drawn stamp as the feedback buffer shows it: its square and colour.
struct Square {
    float left, top, side;
    float r, g, b, a;
};

// The painter with stand-in stamps whose texture sides tell them apart:
// image i of both queues is an opaque white square of side 2^(i + 1).
class StampsTest : public GLTest {
  protected:
    Global* g = nullptr;

    void SetUp() override {
        GLTest::SetUp();
        g = instance = new Global();
        g->releaseStamps();
        for (int i = 0; i < 10; i++) {
            g->blots.push_back(whiteSquare(2 << i));
            g->stars.push_back(whiteSquare(2 << i));
        }
        g->style.entries.assign(200, 0.5f);
    }

    static ZImage* whiteSquare(int side) {
        std::vector<unsigned char> bytes((size_t)side * side * 3, 255);
        ZImage* image = new ZImage();
        image->loadMemory(bytes.data(), side, side);
        return image;
    }

    ZPath* addStroke(std::vector<ZPoint> points) {
        ZPath* path = new ZPath();
        for (ZPoint p : points)
            path->points.push_back(new ZPoint(p));
        g->paths.push_back(path);
        return path;
    }

    // The stamp phase in a frame's transform, read back as squares.
    std::vector<Square> stamps() {
        std::vector<Square> out;
        std::vector<FeedbackPrimitive> prims = captureInFrame([&] { g->drawStamps(); });
        // Each textured quad may come back as two triangles; gather the
        // vertices of each quad (4 or 6) into its bounding square.
        std::vector<FeedbackVertex> pending;
        auto flush = [&] {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const FeedbackVertex& v : pending) {
                x0 = std::min(x0, v.x);
                y0 = std::min(y0, v.y);
                x1 = std::max(x1, v.x);
                y1 = std::max(y1, v.y);
            }
            const FeedbackVertex& v = pending.front();
            out.push_back({x0, y0, x1 - x0, v.r, v.g, v.b, v.a});
            EXPECT_NEAR(x1 - x0, y1 - y0, 0.05) << "a square";
            pending.clear();
        };
        for (const FeedbackPrimitive& p : prims) {
            EXPECT_EQ(p.kind, FeedbackPrimitive::Polygon);
            pending.insert(pending.end(), p.vertices.begin(), p.vertices.end());
            if (pending.size() == 4 && p.vertices.size() == 4)
                flush();
            else if (pending.size() == 6)
                flush();
        }
        EXPECT_TRUE(pending.empty());
        return out;
    }
};

// A stamp of texture side S at `end`, scaled by 2 * size.
void expectSquare(const Square& s, ZPoint end, float size, int side, const char* what) {
    float k = 2 * size;
    EXPECT_NEAR(s.left, end.x - 128 * k, 0.05) << what;
    EXPECT_NEAR(s.top, end.y - 128 * k, 0.05) << what;
    EXPECT_NEAR(s.side, side * k, 0.05) << what;
}

void expectColour(const Square& s, float r, float g, float b, float a, const char* what) {
    EXPECT_NEAR(s.r, r, 1e-4) << what;
    EXPECT_NEAR(s.g, g, 1e-4) << what;
    EXPECT_NEAR(s.b, b, 1e-4) << what;
    EXPECT_NEAR(s.a, a, 1e-4) << what;
}

TEST_F(StampsTest, FirstStrokeGetsOnlyItsFrontStamps) {
    fillRect(0, 0, 1440, 900, 0, 0, 0);
    fillRect(290, 190, 20, 20, 0.2f, 0.4f, 0.6f); // under the first point
    addStroke({ZPoint(300, 200), ZPoint(500, 300), ZPoint(700, 500)});
    auto& v = g->style.entries;
    v[0] = 0.7f;  // back size: read, but nothing is drawn at the back
    v[1] = 0.25f; // front size: scale 0.5
    v[3] = 0.8f;  // front blot alpha
    v[6] = 0.5f;  // front blot choice: 4.5 -> image 4, side 32
    v[5] = 1.0f;  // star choice: image 9, side 1024
    v[10] = 0.6f; // front star alpha
    v[13] = 0.1f; // blot threshold: sampled colour
    v[11] = 0.2f; // star threshold: sampled colour

    std::vector<Square> s = stamps();
    ASSERT_EQ(s.size(), 2u);
    expectSquare(s[0], ZPoint(300, 200), 0.25f, 32, "front blot");
    expectColour(s[0], 51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 0.8f, "front blot");
    expectSquare(s[1], ZPoint(300, 200), 0.25f, 1024, "front star");
    expectColour(s[1], 51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 0.6f, "front star");
}

TEST_F(StampsTest, SecondStrokeUsesEntries100To113AtBothEnds) {
    fillRect(0, 0, 1440, 900, 0, 0, 0);
    fillRect(95, 95, 10, 10, 1, 0, 0);   // under stroke 2's first point
    fillRect(895, 695, 10, 10, 0, 1, 0); // under its last point
    addStroke({ZPoint(300, 200)});
    addStroke({ZPoint(100.9f, 100.9f), ZPoint(400, 400), ZPoint(900, 700)});
    auto& v = g->style.entries;
    v[100] = 0.5f;   // back size
    v[101] = 0.125f; // front size
    v[102] = 0.31f;  // back blot alpha
    v[103] = 0.32f;  // front blot alpha
    v[105] = 0.3f;   // back blot, back star and front star choice: 2.7 -> image 2 (side 8)
    v[106] = 0.7f;   // front blot choice: 6.3 -> image 6 (side 128)
    v[109] = 0.39f;  // back star alpha
    v[110] = 0.4f;   // back star threshold and front star alpha
    v[111] = 0.96f;  // front star threshold: near white
    v[112] = 0.2f;   // back blot threshold
    v[113] = 0.95f;  // front blot threshold: not above 0.95, so sampled

    std::vector<Square> s = stamps();
    ASSERT_EQ(s.size(), 6u) << "two front stamps of stroke 1, four of stroke 2";
    // s[0], s[1]: stroke 1's front stamps (entries 0 to 13, all 0.5 here).
    expectSquare(s[0], ZPoint(300, 200), 0.5f, 32, "stroke 1 front blot");
    expectSquare(s[2], ZPoint(900, 700), 0.5f, 8, "back blot");
    expectColour(s[2], 0, 1, 0, 0.31f, "back blot");
    expectSquare(s[3], ZPoint(900, 700), 0.5f, 8, "back star");
    expectColour(s[3], 0, 1, 0, 0.39f, "back star");
    expectSquare(s[4], ZPoint(100.9f, 100.9f), 0.125f, 128, "front blot");
    expectColour(s[4], 1, 0, 0, 0.32f, "front blot");
    expectSquare(s[5], ZPoint(100.9f, 100.9f), 0.125f, 8, "front star");
    expectColour(s[5], 1, 1, 0.95f, 0.4f, "front star");
}

TEST_F(StampsTest, ChoiceEntryPicksTheImageAndOnlyOneChoosesTheLast) {
    addStroke({ZPoint(200, 200)});
    g->style.entries[1] = 0.25f; // scale 0.5: even the 1024 image fits the window
    const struct {
        float u;
        int side;
    } cases[] = {{0.0f, 2}, {0.1f, 2}, {0.12f, 4}, {0.5f, 32}, {0.99f, 512}, {1.0f, 1024}};
    for (const auto& c : cases) {
        g->style.entries[6] = c.u;
        std::vector<Square> s = stamps();
        ASSERT_EQ(s.size(), 2u);
        EXPECT_NEAR(s[0].side, c.side * 0.5f, 0.05) << "u = " << c.u;
    }
}

TEST_F(StampsTest, ThresholdAbove095DrawsNearWhite) {
    fillRect(0, 0, 1440, 900, 0, 0, 0);
    addStroke({ZPoint(600, 400)});
    const struct {
        float t;
        bool white;
    } cases[] = {{0.95f, false}, {0.9500001f, true}, {0.5f, false}, {1.0f, true}};
    for (const auto& c : cases) {
        g->style.entries[13] = c.t;
        std::vector<Square> s = stamps();
        ASSERT_EQ(s.size(), 2u);
        if (c.white)
            expectColour(s[0], 1, 1, 0.95f, 0.5f, "near white");
        else
            expectColour(s[0], 0, 0, 0, 0.5f, "black ground gives a black blot");
    }
}

TEST_F(StampsTest, EndsOutsideTheWindowSampleBlack) {
    fillRect(0, 0, 1440, 900, 1, 1, 1);
    addStroke({ZPoint(-10, 450)});
    g->style.entries[6] = 0.8f; // a 256 blot, reaching into the window
    g->style.entries[13] = g->style.entries[11] = 0.1f;
    std::vector<FeedbackVertex> v =
        FeedbackCapture::vertices([&] { inFrame([&] { g->drawStamps(); }); });
    ASSERT_FALSE(v.empty());
    for (const FeedbackVertex& p : v) {
        EXPECT_EQ(p.r + p.g + p.b, 0.0f) << "the sample outside the window is black";
        EXPECT_FLOAT_EQ(p.a, 0.5f);
    }
}

TEST_F(StampsTest, StrokesWithoutPointsAreSkippedAndNotCounted) {
    addStroke({ZPoint(300, 200), ZPoint(700, 500)});
    std::vector<Square> alone = stamps();
    g->paths.push_front(new ZPath()); // pressed and released between frames
    addStroke({});
    std::vector<Square> withEmpty = stamps();
    ASSERT_EQ(alone.size(), 2u);
    ASSERT_EQ(withEmpty.size(), 2u) << "still only the first real stroke's front stamps";
    for (int i = 0; i < 2; i++) {
        EXPECT_FLOAT_EQ(withEmpty[i].left, alone[i].left);
        EXPECT_FLOAT_EQ(withEmpty[i].side, alone[i].side);
    }
}

TEST_F(StampsTest, SamplesSeeTheStampsOfOlderStrokes) {
    // Stroke 1's front blot is near white and opaque; stroke 2 starts on it,
    // so its own front blot, larger and tinted by the sample, is near white
    // too, also where stroke 1's blot does not reach.
    fillRect(0, 0, 1440, 900, 0, 0, 0);
    zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
    addStroke({ZPoint(400, 300)});
    addStroke({ZPoint(400, 300)});
    auto& v = g->style.entries;
    v[1] = 0.5f;   // stroke 1: scale 1
    v[6] = 0.8f;   // image 7, side 256: centred on the end
    v[13] = 0.99f; // near white
    v[3] = 1.0f;   // opaque
    v[10] = 0.0f;  // its star invisible
    v[101] = 1.0f; // stroke 2: scale 2, so 512 pixels
    v[106] = 0.8f;
    v[113] = 0.0f; // sampled colour
    v[103] = 1.0f;
    v[102] = v[109] = v[110] = 0.0f; // its other stamps invisible
    inFrame([&] { g->drawStamps(); });
    EXPECT_EQ(pixelAt(400, 300), (std::vector<int>{255, 255, 242}));
    EXPECT_EQ(pixelAt(600, 300), (std::vector<int>{255, 255, 242})) << "only stroke 2's blot";
    EXPECT_EQ(pixelAt(700, 300), (std::vector<int>{0, 0, 0})) << "outside both";
}

} // namespace
