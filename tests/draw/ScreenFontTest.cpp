#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/FeedbackCapture.h"
#include "tests/support/GLFixture.h"
#include "draw/screenfont.h"
#include "shell/shell.h"

namespace {

constexpr float kAdvance = 6; // the font's cell width

class ScreenFontTest : public GLTest {
  protected:
    int base = 0;

    void SetUp() override {
        GLTest::SetUp();
        base = buildScreenFont();
        ASSERT_NE(base, 0);
    }
    void TearDown() override {
        killScreenFont(base);
        GLTest::TearDown();
    }

    // Runs fn in the frame transform (one unit per pixel, y down) moved to
    // (x, y).
    static void inFrameAt(float x, float y, const std::function<void()>& fn) {
        inFrame([&] {
            glTranslatef(x, y, 0);
            fn();
        });
    }

    // The raster position of every character drawn, in window pixels from
    // the top-left.
    std::vector<FeedbackVertex> bitmapsOf(const char* text, int lineStep) {
        std::vector<FeedbackVertex> at;
        auto prims = FeedbackCapture::capture(
            [&] { inFrameAt(100, 200, [&] { drawScreenFont(base, text, lineStep); }); });
        for (auto& p : prims) {
            EXPECT_EQ(p.kind, FeedbackPrimitive::Bitmap);
            at.push_back(p.vertices[0]);
        }
        return at;
    }
};

TEST_F(ScreenFontTest, BuildsAListForEveryByteAndKillDeletesThem) {
    for (int c = 0; c < 256; c++)
        EXPECT_TRUE(glIsList(base + c)) << c;
    killScreenFont(base);
    for (int c = 0; c < 256; c++)
        EXPECT_FALSE(glIsList(base + c)) << c;
    base = buildScreenFont();
    ASSERT_NE(base, 0);
}

TEST_F(ScreenFontTest, EachLineStartsAtXZeroOneLineStepFurtherDown) {
    struct Case {
        const char* text;
        int lineStep;
        std::vector<std::vector<int>> lines; // characters per line and y offset
    };
    const Case cases[] = {
        {"ab\ncde\nf", 20, {{2, 0}, {3, 20}, {1, 40}}},
        {"ab\n", 15, {{2, 0}}}, // the empty last line draws nothing
        {"\n\nxy", 10, {{2, 20}}},
        {"one", -12, {{3, 0}}},
        {"a\nb", -12, {{1, 0}, {1, -12}}},
        {"", 10, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\"");
        auto at = bitmapsOf(c.text, c.lineStep);
        size_t k = 0;
        for (auto& line : c.lines) {
            for (int i = 0; i < line[0]; i++, k++) {
                ASSERT_LT(k, at.size());
                EXPECT_NEAR(at[k].x, 100 + i * kAdvance, 0.01);
                EXPECT_NEAR(at[k].y, 200 + line[1], 0.01);
            }
        }
        EXPECT_EQ(at.size(), k);
    }
}

TEST_F(ScreenFontTest, ALineLongerThanTheBufferIsDrawnInPieces) {
    const size_t length = sizeof(zktoolkit::drawScreenFont_buff) + 1000;
    std::string text(length, 'x');
    text += "\nab";
    auto at = bitmapsOf(text.c_str(), 10);
    ASSERT_EQ(at.size(), length + 2);
    EXPECT_NEAR(at[length - 1].x, 100 + (length - 1) * kAdvance, 0.01);
    EXPECT_NEAR(at[length - 1].y, 200, 0.01);
    EXPECT_NEAR(at[length].x, 100, 0.01);
    EXPECT_NEAR(at[length].y, 210, 0.01);
    EXPECT_EQ(zktoolkit::drawScreenFont_buff[2], 0); // holds the last line, "ab"
}

TEST_F(ScreenFontTest, ListBaseIsRestoredAndNullTextChangesNothing) {
    glListBase(77);
    inFrameAt(10, 10, [&] { drawScreenFont(base, "a\nb", 10); });
    GLint listBase = 0;
    glGetIntegerv(GL_LIST_BASE, &listBase);
    EXPECT_EQ(listBase, 77);

    glRasterPos2i(0, 0);
    GLfloat before[4], after[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, before);
    auto prims = FeedbackCapture::capture([&] { drawScreenFont(base, nullptr, 10); });
    EXPECT_TRUE(prims.empty());
    glGetFloatv(GL_CURRENT_RASTER_POSITION, after);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(before[i], after[i]);
    glGetIntegerv(GL_LIST_BASE, &listBase);
    EXPECT_EQ(listBase, 77);
    glListBase(0);
}

TEST_F(ScreenFontTest, GlyphsStandUprightOnTheBaselineWithDescenders) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    inFrameAt(100, 200, [&] { drawScreenFont(base, "Tj", 10); });

    // The lit pixels around the text, cut to their bounding box.
    const int w = 1440, h = 900;
    std::vector<uint8_t> rgb = readRGB();
    auto lit = [&](int x, int y) { return rgb[((size_t)(h - 1 - y) * w + x) * 3] > 128; };
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 180; y < 220; y++)
        for (int x = 90; x < 130; x++)
            if (lit(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "nothing drawn";
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; y++) {
        std::string row;
        for (int x = left; x <= right; x++)
            row += lit(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    const std::vector<std::string> expected = {
        "#####....#", "..#.......", "..#.....##", "..#......#", "..#......#",
        "..#......#", "..#......#", "......#..#", ".......##.",
    };
    EXPECT_EQ(rows, expected);
    // The baseline is the raster position: T's foot is the last row above it.
    EXPECT_NEAR(top + 6, 199, 1);
    EXPECT_NEAR(left, 100, 1);
    glEnable(GL_TEXTURE_2D);
}

} // namespace
