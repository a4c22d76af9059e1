#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <GL/gl.h> // the gl1 backend's list base and raster position

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/FeedbackCapture.h"
#include "tests/support/GLFixture.h"
#include "draw/screenfont.h"
#include "shell/shell.h"

namespace {

constexpr float kAdvance = 6; // the font's cell width
constexpr float kDescent = 2; // rows below the baseline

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
            zgl::translatef(x, y, 0);
            fn();
        });
    }

    // Where every glyph drawn lands: its quad's left edge and bottom edge, in
    // window pixels from the top-left, to the nearest pixel corner (the
    // transform back from window pixels leaves a rounding error). The quads
    // arrive as triangles, clipped ones at the window's edges as polygons:
    // consecutive pieces with one left edge, less than a glyph's height
    // apart, are one glyph.
    struct Glyph {
        float left, bottom;
    };
    static std::vector<Glyph> glyphsOf(const std::function<void()>& draw) {
        std::vector<Glyph> at;
        for (auto& p : FeedbackCapture::capture(draw, 1 << 24)) {
            EXPECT_EQ(p.kind, FeedbackPrimitive::Polygon);
            Glyph g{1e9f, -1e9f};
            for (auto& v : p.vertices)
                g.left = std::min(g.left, v.x), g.bottom = std::max(g.bottom, v.y);
            g.left = std::round(g.left), g.bottom = std::round(g.bottom);
            if (!at.empty() && at.back().left == g.left && std::fabs(at.back().bottom - g.bottom) < 9)
                at.back().bottom = std::max(at.back().bottom, g.bottom);
            else
                at.push_back(g);
        }
        return at;
    }
    std::vector<Glyph> glyphsOf(const char* text, int lineStep) {
        return glyphsOf([&] { inFrameAt(100, 200, [&] { drawScreenFont(base, text, lineStep); }); });
    }
};

TEST_F(ScreenFontTest, BuildsOneAtlasTextureAndKillDeletesIt) {
    EXPECT_TRUE(zgl::isTexture(base));
    killScreenFont(base);
    EXPECT_FALSE(zgl::isTexture(base));
    killScreenFont(0); // what a failed build returns: nothing to delete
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
        auto at = glyphsOf(c.text, c.lineStep);
        size_t k = 0;
        for (auto& line : c.lines) {
            for (int i = 0; i < line[0]; i++, k++) {
                ASSERT_LT(k, at.size());
                EXPECT_EQ(at[k].left, 100 + i * kAdvance);
                EXPECT_EQ(at[k].bottom, 200 + line[1] + kDescent);
            }
        }
        EXPECT_EQ(at.size(), k);
    }
}

TEST_F(ScreenFontTest, ASpaceAdvancesWithoutDrawing) {
    auto at = glyphsOf("a  b", 10);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[1].left, 100 + 3 * kAdvance);
}

// A 720x450 window shown at twice its size in the 1440x900 buffer: at a
// scale of 2 its glyphs keep their size in the window's pixels.
TEST_F(ScreenFontTest, AtAScaleTheGlyphsAndTheirAdvanceGrowWithIt) {
    reshape(720, 450);
    zktoolkit::setDrawingBuffer(1440, 900, 0, 0, 1440, 900);
    setScreenFontScale(2);
    auto at = glyphsOf("ab", 10);
    setScreenFontScale(1);
    reshape(1440, 900);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0].left, 200);
    EXPECT_EQ(at[0].bottom, 400 + 2 * kDescent);
    EXPECT_EQ(at[1].left, 200 + 2 * kAdvance);
    EXPECT_EQ(glyphsOf("ab", 10)[1].left, 100 + kAdvance) << "back at 1";
}

TEST_F(ScreenFontTest, ALineLongerThanTheBufferIsDrawnInPieces) {
    const size_t length = sizeof(zktoolkit::drawScreenFont_buff) + 1000;
    std::string text(length, 'x');
    text += "\nab";
    auto at = glyphsOf(text.c_str(), 10);
    // The long line's glyphs up to the window's right edge, then "ab".
    const size_t shown = (1440 - 100 + kAdvance - 1) / kAdvance;
    ASSERT_EQ(at.size(), shown + 2);
    for (size_t i = 0; i < shown; i++)
        ASSERT_EQ(at[i].left, 100 + i * kAdvance) << i;
    EXPECT_EQ(at[shown].left, 100);
    EXPECT_EQ(at[shown].bottom, 210 + kDescent);
    EXPECT_EQ(at[shown + 1].left, 100 + kAdvance);
    EXPECT_EQ(zktoolkit::drawScreenFont_buff[2], 0); // holds the last line, "ab"
}

// GL's list base and raster position exist on gl1 only.
TEST_F(ScreenFontTest, ListBaseAndRasterPositionAreLeft) {
    if (zgl::renderer() != zgl::Renderer::gl1)
        GTEST_SKIP() << "raw GL 1.x calls (glListBase, glRasterPos2i): gl1 only";
    glListBase(77);
    glRasterPos2i(0, 0);
    float before[4], after[4];
    zgl::getFloatv(zgl::CURRENT_RASTER_POSITION, before);
    inFrameAt(10, 10, [&] { drawScreenFont(base, "a\nb", 10); });
    int listBase = 0;
    zgl::getIntegerv(zgl::LIST_BASE, &listBase);
    EXPECT_EQ(listBase, 77);
    zgl::getFloatv(zgl::CURRENT_RASTER_POSITION, after);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(before[i], after[i]);
    glListBase(0);
}

TEST_F(ScreenFontTest, NullTextOrFontDrawsNothing) {
    EXPECT_TRUE(glyphsOf([&] { drawScreenFont(base, nullptr, 10); }).empty());
    EXPECT_TRUE(glyphsOf([&] { drawScreenFont(0, "text", 10); }).empty());
    EXPECT_TRUE(glyphsOf([&] { _draw_single_screenFont(0, "text"); }).empty());
}

// Outside the view volume a line's pen is invalid, as a raster position
// is: that line leaves nothing, the next one (back inside) is drawn.
TEST_F(ScreenFontTest, ALineStartingOutsideTheViewDrawsNothing) {
    auto at = glyphsOf([&] { inFrameAt(-3, 200, [&] { drawScreenFont(base, "ab\ncd", 10); }); });
    EXPECT_TRUE(at.empty());
    at = glyphsOf([&] {
        inFrameAt(100, -5, [&] { drawScreenFont(base, "ab\ncd", 20); });
    });
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0].left, 100);
    EXPECT_EQ(at[0].bottom, 15 + kDescent);
}

TEST_F(ScreenFontTest, GlyphsStandUprightOnTheBaselineWithDescenders) {
    zgl::clearColor(0, 0, 0, 1);
    zgl::clear(zgl::COLOR_BUFFER_BIT);
    zgl::disable(zgl::TEXTURE_2D);
    zgl::color4f(1, 1, 1, 1);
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
    zgl::enable(zgl::TEXTURE_2D);
}


// The whole frame's checksum for a text drawn in a few places, colours and
// blend states over grey, as the raster bitmaps of the font drew it before
// the font became quads (both drew these same pixels). (-3, 500) lies outside
// the view: nothing is drawn.
TEST_F(ScreenFontTest, DrawsThePixelsOfTheBitmapFont) {
    const char* text = "Hello, vux!\n0123 {|}~\x01\xff\ngjpqy @#$%";
    const struct {
        float x, y, angle;
        float colour[4];
        bool blend;
        uint64_t checksum;
    } cases[] = {
        {100, 200, 0, {1, 1, 1, 1}, true, 0x435bff169dc0bfb5ull},
        {100, 200, 0, {1, 1, 1, 1}, false, 0x435bff169dc0bfb5ull},
        {100, 200, 0, {1, 0.5f, 0.25f, 1}, true, 0x31e6c2811e28c191ull},
        {100, 200, 0, {1, 0.5f, 0.25f, 1}, false, 0x31e6c2811e28c191ull},
        {100, 200, 0, {0.2f, 0.9f, 0.4f, 0.5f}, true, 0x3a9d969e68cc23a3ull},
        {100, 200, 0, {0.2f, 0.9f, 0.4f, 0.5f}, false, 0x254dd13744acb03dull},
        {12, 24, 0, {1, 1, 1, 1}, true, 0x913f170bd13f6a35ull},
        {12, 24, 0, {1, 1, 1, 1}, false, 0x913f170bd13f6a35ull},
        {12, 24, 0, {1, 0.5f, 0.25f, 1}, true, 0x31fdfbe04a00e511ull},
        {12, 24, 0, {1, 0.5f, 0.25f, 1}, false, 0x31fdfbe04a00e511ull},
        {12, 24, 0, {0.2f, 0.9f, 0.4f, 0.5f}, true, 0x8f405393358ce7a3ull},
        {12, 24, 0, {0.2f, 0.9f, 0.4f, 0.5f}, false, 0x7243f400be97503dull},
        {0.5f, 10.25f, 0, {1, 1, 1, 1}, true, 0x137cf340d580b975ull},
        {0.5f, 10.25f, 0, {1, 1, 1, 1}, false, 0x137cf340d580b975ull},
        {0.5f, 10.25f, 0, {1, 0.5f, 0.25f, 1}, true, 0x75c355431da49251ull},
        {0.5f, 10.25f, 0, {1, 0.5f, 0.25f, 1}, false, 0x75c355431da49251ull},
        {0.5f, 10.25f, 0, {0.2f, 0.9f, 0.4f, 0.5f}, true, 0x80e7a7bc24f919a3ull},
        {0.5f, 10.25f, 0, {0.2f, 0.9f, 0.4f, 0.5f}, false, 0xf592f49336d5203dull},
        {713.7f, 450.4f, 0, {1, 1, 1, 1}, true, 0xbce6cc4274391389ull},
        {713.7f, 450.4f, 0, {1, 1, 1, 1}, false, 0xbce6cc4274391389ull},
        {713.7f, 450.4f, 0, {1, 0.5f, 0.25f, 1}, true, 0x26c83fc0e2c95455ull},
        {713.7f, 450.4f, 0, {1, 0.5f, 0.25f, 1}, false, 0x26c83fc0e2c95455ull},
        {713.7f, 450.4f, 0, {0.2f, 0.9f, 0.4f, 0.5f}, true, 0x1c4afe65a81d9dd3ull},
        {713.7f, 450.4f, 0, {0.2f, 0.9f, 0.4f, 0.5f}, false, 0x8c9629798d59c679ull},
        {1400, 880, 0, {1, 1, 1, 1}, true, 0xffeed19fbb37ef4aull},
        {1400, 880, 0, {1, 1, 1, 1}, false, 0xffeed19fbb37ef4aull},
        {1400, 880, 0, {1, 0.5f, 0.25f, 1}, true, 0x53f12da77fbdf720ull},
        {1400, 880, 0, {1, 0.5f, 0.25f, 1}, false, 0x53f12da77fbdf720ull},
        {1400, 880, 0, {0.2f, 0.9f, 0.4f, 0.5f}, true, 0x8e96e37a2e722c21ull},
        {1400, 880, 0, {0.2f, 0.9f, 0.4f, 0.5f}, false, 0xd25943cafcb7d334ull},
        {300, 300, 30, {1, 1, 1, 1}, true, 0xa700a7cb30b4e3ebull},
        {300, 300, 30, {1, 1, 1, 1}, false, 0xa700a7cb30b4e3ebull},
        {300, 300, 30, {1, 0.5f, 0.25f, 1}, true, 0x969b9ee1719bd493ull},
        {300, 300, 30, {1, 0.5f, 0.25f, 1}, false, 0x969b9ee1719bd493ull},
        {300, 300, 30, {0.2f, 0.9f, 0.4f, 0.5f}, true, 0x4240a1c472f297efull},
        {300, 300, 30, {0.2f, 0.9f, 0.4f, 0.5f}, false, 0xf2b869efcac57607ull},
        {-3, 500, 0, {1, 1, 1, 1}, true, 0x560e91f11e4f8383ull},
        {-3, 500, 0, {1, 1, 1, 1}, false, 0x560e91f11e4f8383ull},
        {-3, 500, 0, {1, 0.5f, 0.25f, 1}, true, 0x560e91f11e4f8383ull},
        {-3, 500, 0, {1, 0.5f, 0.25f, 1}, false, 0x560e91f11e4f8383ull},
        {-3, 500, 0, {0.2f, 0.9f, 0.4f, 0.5f}, true, 0x560e91f11e4f8383ull},
        {-3, 500, 0, {0.2f, 0.9f, 0.4f, 0.5f}, false, 0x560e91f11e4f8383ull},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " turned " << c.angle << " in "
                                        << c.colour[0] << " " << c.colour[1] << " " << c.colour[2]
                                        << " " << c.colour[3] << (c.blend ? " blended" : ""));
        zgl::clearColor(0.3f, 0.3f, 0.3f, 1);
        zgl::clear(zgl::COLOR_BUFFER_BIT);
        zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
        if (!c.blend) zgl::disable(zgl::BLEND);
        zgl::color4fv(c.colour);
        inFrame([&] {
            zgl::translatef(c.x, c.y, 0);
            zgl::rotatef(c.angle, 0, 0, 1);
            drawScreenFont(base, text, 10);
        });
        zgl::enable(zgl::BLEND);
        EXPECT_EQ(frameChecksum(), c.checksum);
    }
}

} // namespace
