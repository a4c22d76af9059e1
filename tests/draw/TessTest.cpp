#include <gtest/gtest.h>

#include "zgl/zgl.h"
#include "zgl/tessellator.h"
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "tests/support/FeedbackCapture.h"
#include "tests/support/GLFixture.h"
#include "shell/shell.h"
#include "draw/tess.h"

using namespace zktoolkit;

namespace {

struct Pt {
    float x, y;
};

// Records one polygon: each contour's points, a contour break between them.
void tessellate(std::initializer_list<std::initializer_list<Pt>> contours) {
    ZKTessBegin();
    bool first = true;
    for (const auto& contour : contours) {
        if (!first) ZKTessNewContour();
        first = false;
        for (const Pt& p : contour)
            ZKTessVertex(p.x, p.y, 0);
    }
    ZKTessEnd();
}

void setRecordColour(int slot, double g, double b, double a) {
    tesscache[slot][4] = g;
    tesscache[slot][5] = b;
    tesscache[slot][6] = a;
}

class TessTest : public GLTest {
  protected:
    void SetUp() override {
        GLTest::SetUp();
        zgl::clearColor(0, 0, 0, 0);
        zgl::clear(zgl::COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        // Put back the records' initial colour for the tests that follow.
        for (int i = 0; i < 16; i++)
            if (tesscache && tesscache[i] != reinterpret_cast<double*>(std::uintptr_t(1)))
                setRecordColour(i, 1, 1, 1);
        GLTest::TearDown();
    }
};

} // namespace

// The death tests run in a child process; stdout is sent to stderr there so
// that the capacity message (printed on stdout) can be matched.
TEST(ZKTessDeathTest, CacheExhaustedPrintsAndEndsWithStatus1) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void()> overflow;
    } cases[] = {
        {"a vertex", [] { ZKTessVertex(1, 2, 3); }},
        {"a contour break", [] { ZKTessNewContour(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                fflush(stdout);
                dup2(2, 1);
                ZKTessBegin();
                tessBase = 0;
                tessmax = 9;
                for (int i = 0; i < 10; i++)
                    ZKTessVertex((float)i, 0, 0);
                fprintf(stderr, "[ten recorded]");
                c.overflow();
                fprintf(stderr, "[no exit]");
            },
            ::testing::ExitedWithCode(1),
            "^\\[ten recorded\\]error:not enough memory allocated to ZKTess$");
    }
}

TEST(ZKTessDeathTest, TessellatorErrorPrintsAndEndsWithStatus1) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ZKTessBegin();
            ZKTessVertex(0, 0, 0);
            ZKTessVertex(1, 0, 0);
            ZKTessVertex(0, 1, 0);
            tesscache[tessBase + 1][0] = 1e200; // beyond what the tessellator accepts
            ZKTessEnd();
        },
        ::testing::ExitedWithCode(1),
        "^Tessellation Error: " +
            std::string((const char*)zgl::tessErrorString(zgl::TESS_COORD_TOO_LARGE)) + "\n$");
}

// Runs in a fresh process, so no earlier test has made the cache.
TEST(ZKTessDeathTest, RecordingBeforeAnyBeginFindsACache) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (tesscache) std::exit(2);
            ZKTessVertex(1, 2, 3);
            ZKTessNewContour();
            std::exit(tesscache && tessPtr == 2 && tesscache[0][1] == 2 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ZKTess, BeginMakesTheCacheAndStartsAnEmptyPolygon) {
    ZKTessBegin();
    ASSERT_NE(tesscache, nullptr);
    EXPECT_EQ(tessmax, kTessCacheSlots - 1);
    ZKTessVertex(1, 2, 3);
    ZKTessNewContour();
    EXPECT_EQ(tessPtr, 2);
    double* const* cache = tesscache;
    ZKTessBegin();
    EXPECT_EQ(tessPtr, 0);
    EXPECT_EQ(tesscache, cache); // made once
    // A slot that held a contour break gets its record back for a vertex.
    ZKTessVertex(4, 5, 6);
    ZKTessVertex(7, 8, 9);
    EXPECT_EQ(tesscache[1][0], 7.0);
    EXPECT_EQ(tesscache[1][2], 9.0);
    EXPECT_EQ(tesscache[1][3], 0.0); // red
}

TEST_F(TessTest, SquareRingHasAHole) {
    inFrame([] {
        tessellate({{{100, 100}, {300, 100}, {300, 300}, {100, 300}},
                    {{150, 150}, {250, 150}, {250, 250}, {150, 250}}});
    });
    std::vector<int> fill = {0, 255, 255}; // red 0, green and blue 1 from the records
    EXPECT_EQ(pixelAt(120, 200), fill);
    EXPECT_EQ(pixelAt(200, 120), fill);
    EXPECT_EQ(pixelAt(280, 280), fill);
    EXPECT_EQ(pixelAt(200, 200), (std::vector<int>{0, 0, 0})); // the hole
    EXPECT_EQ(pixelAt(50, 50), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(tessPtr, 9); // eight vertices and the break stay recorded
}

TEST_F(TessTest, FigureEightCombinesItsCrossing) {
    inFrame([] {
        ZKTessBegin();
        Pt pts[] = {{100, 100}, {300, 300}, {300, 100}, {100, 300}};
        for (const Pt& p : pts)
            ZKTessVertex(p.x, p.y, 0);
        const double g[] = {0.2, 0.4, 0.6, 0.8};
        for (int i = 0; i < 4; i++)
            setRecordColour(i, g[i], 1 - g[i], 0.5 * g[i]);
        ZKTessEnd();
    });
    // One crossing: one new record after the four vertices, at the crossing,
    // with the colour weighted from the four ends of the crossing edges
    // (a quarter each here).
    ASSERT_EQ(tessPtr, 5);
    const double* r = tesscache[4];
    EXPECT_NEAR(r[0], 200, 1e-9);
    EXPECT_NEAR(r[1], 200, 1e-9);
    EXPECT_NEAR(r[2], 0, 1e-9);
    EXPECT_NEAR(r[3], 0, 1e-7);
    EXPECT_NEAR(r[4], 0.5, 1e-7);
    EXPECT_NEAR(r[5], 0.5, 1e-7);
    EXPECT_NEAR(r[6], 0.25, 1e-7);
    // Two triangles meeting at the crossing: left and right filled, top and
    // bottom empty.
    EXPECT_NE(pixelAt(120, 200), (std::vector<int>{0, 0, 0}));
    EXPECT_NE(pixelAt(280, 200), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixelAt(200, 120), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixelAt(200, 280), (std::vector<int>{0, 0, 0}));
}

TEST_F(TessTest, VerticesHaveRedZeroWhateverTheCurrentColour) {
    zgl::color4f(1, 0.25f, 0.75f, 1);
    auto vertices = FeedbackCapture::vertices([] {
        inFrame([] { tessellate({{{100, 100}, {200, 100}, {150, 200}}}); });
    });
    ASSERT_EQ(vertices.size(), 3u);
    for (const auto& v : vertices) {
        EXPECT_FLOAT_EQ(v.r, 0);
        EXPECT_FLOAT_EQ(v.g, 1);
        EXPECT_FLOAT_EQ(v.b, 1);
    }
}

TEST_F(TessTest, EachPolygonDrawsOnlyWhatItRecorded) {
    inFrame([] { tessellate({{{100, 100}, {200, 100}, {200, 200}, {100, 200}}}); });
    auto vertices = FeedbackCapture::vertices([] {
        inFrame([] { tessellate({{{500, 500}, {600, 500}, {550, 600}}}); });
    });
    ASSERT_EQ(vertices.size(), 3u);
    for (const auto& v : vertices) {
        EXPECT_GE(v.x, 499);
        EXPECT_GE(v.y, 499);
    }
}
