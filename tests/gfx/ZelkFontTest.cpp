// Fonts: glyph building in both modes from the shipped font files, the
// failures of opening one, and the text layout.
#include <gtest/gtest.h>

#include "zgl/zgl.h"
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gfx/ZelkFont.h"
#include "tests/support/FeedbackCapture.h"
#include "tests/support/GLFixture.h"
#include "shell/shell.h"
#include "draw/tess.h"

namespace {

// The path is relative, as are the other media/ paths below, so the tests must run from the
// directory that holds media/.
const char* kShared = "media/usethis.ttf";

// Level 0 of a texture as RGBA bytes.
std::vector<uint8_t> texels(unsigned int texture, int* side = nullptr) {
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    int w = 0, h = 0;
    zgl::getTexLevelParameteriv(zgl::TEXTURE_2D, 0, zgl::TEXTURE_WIDTH, &w);
    zgl::getTexLevelParameteriv(zgl::TEXTURE_2D, 0, zgl::TEXTURE_HEIGHT, &h);
    std::vector<uint8_t> out((size_t)w * h * 4);
    // With a pack alignment of 1 each row takes exactly w * 4 bytes, which is what the size of out
    // assumes. The setting stays in force after the call.
    zgl::pixelStorei(zgl::PACK_ALIGNMENT, 1);
    zgl::getTexImage(zgl::TEXTURE_2D, 0, zgl::RGBA, zgl::UNSIGNED_BYTE, out.data());
    zgl::bindTexture(zgl::TEXTURE_2D, 0);
    if (side) *side = w;
    // Only the width goes back through side, so a texture that is not square is reported here and
    // not missed by the caller.
    EXPECT_EQ(w, h);
    return out;
}

// A negative level, the default, reads a parameter of the texture object such as its filter. A
// level of 0 or more reads a property of that mipmap level such as its width. Both paths leave
// texture 0 bound, so a test that checks the binding afterwards does not see this one.
int texParameter(unsigned int texture, zgl::Enum what, int level = -1) {
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    int v = 0;
    if (level < 0)
        zgl::getTexParameteriv(zgl::TEXTURE_2D, what, &v);
    else
        zgl::getTexLevelParameteriv(zgl::TEXTURE_2D, level, what, &v);
    zgl::bindTexture(zgl::TEXTURE_2D, 0);
    return v;
}

class ZelkFontTest : public GLTest {
  protected:
    // The base set-up has to come first, ahead of any GL call made here. The colour buffer then
    // starts as transparent black.
    void SetUp() override {
        GLTest::SetUp();
        zgl::clearColor(0, 0, 0, 0);
        zgl::clear(zgl::COLOR_BUFFER_BIT);
    }
};

// 129 no longer fits 128 and so takes 256, while 128 itself stays at 128. The smallest cell in the
// table is 4, for size 3. Sizes 0 and 2 do not follow the rule in the name: both expect 1024.
TEST(ZelkFontCell, IsTheSmallestPowerOfTwoTheSizeFits) {
    struct Case {
        int size, cell;
    } cases[] = {{160, 256}, {128, 128}, {129, 256}, {80, 128},  {2, 1024},   {600, 1024},
                 {3, 4},     {4, 4},     {5, 8},     {512, 512}, {513, 1024}, {0, 1024}};
    for (const Case& c : cases)
        EXPECT_EQ(ZelkFont::glyphCell(c.size), c.cell) << "size " << c.size;
}

// A second, separate FreeType face opened on the same file supplies the expected numbers, so the
// font's metrics are not compared with themselves. Size 160 gives a 256-pixel cell, and all
// widths, bearings and advances are fractions of that cell.
TEST_F(ZelkFontTest, MetricsAreFreeTypesInCellsAndGlyphsAreCellSquares) {
    ZelkFont font(kShared, 160, 1, 1, 1);
    ASSERT_NE(font.face, nullptr);

    FT_Library lib;
    FT_Face face;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    ASSERT_EQ(FT_New_Face(lib, kShared, 0, &face), 0);
    // A width of 0 tells FreeType to use the height for both, so the reference face is 160 pixels
    // in each direction.
    FT_Set_Pixel_Sizes(face, 0, 160);
    // These three come from the face record in font units and do not change with the pixel size,
    // unlike the per-glyph values below.
    EXPECT_EQ(font.unitsPerEM, face->units_per_EM);
    EXPECT_EQ(font.ascender, face->ascender);
    EXPECT_EQ(font.descender, face->descender);
    EXPECT_EQ(font.size, 160);
    for (unsigned char c : {'A', 'g', 'V', ' '}) {
        SCOPED_TRACE(std::string("char ") + (char)c);
        // Load flags of 0 are FreeType's default, with hinting on, which can alter the metrics.
        // The font has to load its glyphs to the same result for the comparisons below to hold.
        FT_Load_Glyph(face, FT_Get_Char_Index(face, c), 0);
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        const float unit = 256 * 64; // 256-pixel cells, 26.6 fixed point
        // A glyph 128 pixels wide measures 128 * 64 = 8192 in fixed point, and 8192 / 16384 gives
        // 0.5 of a cell.
        EXPECT_FLOAT_EQ(font.glyphWidth[c], m.width / unit);
        EXPECT_FLOAT_EQ(font.glyphHeight[c], m.height / unit);
        EXPECT_FLOAT_EQ(font.bearingX[c], m.horiBearingX / unit);
        EXPECT_FLOAT_EQ(font.bearingY[c], m.horiBearingY / unit);
        EXPECT_FLOAT_EQ(font.advance[c], m.horiAdvance / unit);
        EXPECT_FLOAT_EQ(font.vertBearingX[c], m.vertBearingX / unit);
        EXPECT_FLOAT_EQ(font.vertBearingY[c], m.vertBearingY / unit);
        EXPECT_FLOAT_EQ(font.vertAdvance[c], m.vertAdvance / unit);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    // The tab's advance is a fixed four cells and is not taken from the font file.
    EXPECT_EQ(font.advance[9], 4.0f);

    // The space: no texture, an empty list, a positive advance.
    EXPECT_EQ(font.glyphTexture[(int)' '], 0u);
    EXPECT_GT(font.advance[(int)' '], 0);
    EXPECT_TRUE(captureInFrame([&] { font.drawChar(' '); }).empty());

    // A: one textured square of its own 256-texel mipmapped texture, the
    // cell x in [0, 1], y in [-1, 0], texture row 0 at y = -1.
    unsigned int a = font.glyphTexture[(int)'A'];
    ASSERT_NE(a, 0u);
    EXPECT_EQ(texParameter(a, zgl::TEXTURE_WIDTH, 0), 256);
    // Level n is 256 >> n texels wide, so level 8 is the last one, with a single texel.
    EXPECT_EQ(texParameter(a, zgl::TEXTURE_WIDTH, 8), 1); // the whole chain
    EXPECT_EQ(texParameter(a, zgl::TEXTURE_MIN_FILTER), zgl::LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(texParameter(a, zgl::TEXTURE_WRAP_S), zgl::CLAMP);
    // (Two triangles in the feedback stream.)
    auto v = FeedbackCapture::vertices([&] {
        inFrame([&] {
            zgl::translatef(100, 300, 0);
            zgl::scalef(256, 256, 1);
            font.drawChar('A');
        });
    });
    ASSERT_EQ(v.size() % 3, 0u);
    // Each row is x, y, s, t. The cell's origin goes to (100, 300) and a cell is 256 units, so y =
    // -1 lands at 300 - 256 = 44 with t = 0, and y = 0 stays at 300 with t = 1.
    float corners[4][4] = {{100, 44, 0, 0}, {356, 44, 1, 0}, {356, 300, 1, 1}, {100, 300, 0, 1}};
    std::set<int> seen;
    for (const auto& p : v) {
        int k = 0;
        // Finds the corner by position alone; k reaches 4 when none is within 0.01. The texture
        // coordinates are then compared with those of that corner, and the set proves that all
        // four corners turn up, whatever the order of the triangles.
        while (k < 4 &&
               !(std::abs(p.x - corners[k][0]) < 0.01f && std::abs(p.y - corners[k][1]) < 0.01f))
            k++;
        ASSERT_LT(k, 4) << "vertex (" << p.x << ", " << p.y << ") is not a corner";
        EXPECT_FLOAT_EQ(p.s, corners[k][2]);
        EXPECT_FLOAT_EQ(p.t, corners[k][3]);
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 4u);
    // drawChar has to leave no texture bound, or later untextured drawing could pick up the glyph.
    int bound = -1;
    zgl::getIntegerv(zgl::TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

// Size 80 does not fit a 64-pixel cell and so takes 128. A failed open prints a message, so empty
// output together with a face that is not null shows that the file was opened.
TEST_F(ZelkFontTest, PaintersFontsOpenWith128PixelCells) {
    for (const char* path : {"media/fonts/script.ttf", "media/fonts/stencil.ttf"}) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStdout();
        ZelkFont font(path, 80, 1, 1, 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_NE(font.face, nullptr);
        for (unsigned char c : {'V', 'U', 'X', 'a'}) {
            ASSERT_NE(font.glyphTexture[c], 0u) << c;
            EXPECT_EQ(texParameter(font.glyphTexture[c], zgl::TEXTURE_WIDTH, 0), 128);
            EXPECT_GT(font.advance[c], 0);
        }
    }
}

TEST_F(ZelkFontTest, AFileThatDoesNotOpenGivesTheMessageAndAnEmptyFont) {
    std::string notAFont = testing::TempDir() + "zelkfont-not-a-font.ttf";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before any font tries to read it.
    std::ofstream(notAFont) << "plain text, not a font\n";
    struct Case {
        std::string path;
        std::string message;
        int code;
        int size = 32;
    } cases[] = {
        {"media/no-such-font.ttf", "error opening font: 1\n", 1},
        {notAFont,
         "error: the font file could be  opened and read, but it appears that its font format "
         "is unsupported\n",
         2},
        // Sizes no font is made at: refused before FreeType renders a glyph.
        {kShared, "error opening font: a pixel size of 0 (it must be 1 to 4096)\n", 0x17, 0},
        {kShared, "error opening font: a pixel size of -5 (it must be 1 to 4096)\n", 0x17, -5},
        {kShared, "error opening font: a pixel size of 4097 (it must be 1 to 4096)\n", 0x17,
         4097},
    };
    // Each failure is provoked twice on one object: by the constructor, which can only print, and
    // by open, which prints the same message and also returns the code. The second call uses
    // outline mode (0) where the first used texture mode (1), so the failure is the same in both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " at " + std::to_string(c.size));
        testing::internal::CaptureStdout();
        ZelkFont font(c.path.c_str(), c.size, 1, 1, 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
        testing::internal::CaptureStdout();
        EXPECT_EQ(font.open(c.path.c_str(), c.size, 0, 1, 1), c.code);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);

        EXPECT_EQ(font.face, nullptr);
        // The base of the display lists is set even when the open fails, while the per-character
        // tables below stay at zero.
        EXPECT_NE(font.listBase, 0);
        for (int ch = 0; ch < 256; ch++) {
            EXPECT_EQ(font.advance[ch], 0);
            EXPECT_EQ(font.glyphTexture[ch], 0u);
            EXPECT_EQ(font.feedbackCount[ch], 0);
        }
        // Every way of drawing it draws nothing and nothing fails.
        EXPECT_EQ(font.getStringWidth("VUX", 400), 0);
        // Captures standard output around the drawing calls too: a font that did not open reports
        // that once per open, and not again each time something is drawn with it.
        testing::internal::CaptureStdout();
        auto prims = captureInFrame([&] {
            font.drawString("VUX\nvux", 400, 1);
            font.drawStringBoxWrap("a few words", 40, 1, 100, 0, 0);
            font.drawStringFittedBox("fit", 300, 50);
            font.drawChar('A');
            font.tessChar('A', 32);
            font.drawTriangleChar('A', 100);
        });
        font.feedbackChar('A', 32);
        EXPECT_EQ(font.feedbackCount[(int)'A'], 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(prims.empty());
        EXPECT_EQ(zgl::getError(), (zgl::Enum)zgl::NO_ERROR);
    }
    std::remove(notAFont.c_str());
}

// The alpha channel carries the coverage. The smooth font must show more than ten different alpha
// values in its O, and the hard one exactly 0 and 255.
TEST_F(ZelkFontTest, SmoothKeepsCoverageLevelsHardKeepsTwo) {
    ZelkFont smooth(kShared, 32, 1, 1, 1);
    ZelkFont hard(kShared, 32, 1, 0, 0);
    auto alphas = [](ZelkFont& f) {
        std::set<int> levels;
        std::vector<uint8_t> t = texels(f.glyphTexture[(int)'O']);
        // Starts at byte 3 and steps by 4, so only the alpha of each RGBA texel is collected.
        for (size_t i = 3; i < t.size(); i += 4)
            levels.insert(t[i]);
        return levels;
    };
    std::set<int> s = alphas(smooth), h = alphas(hard);
    EXPECT_EQ(h, (std::set<int>{0, 255}));
    EXPECT_GT(s.size(), 10u);
    // Full coverage need not occur in a thin stroke, so a highest level above 200 is accepted as
    // well.
    EXPECT_TRUE(s.count(255) || *s.rbegin() > 200);

    // Without mipmaps: one level and linear minification.
    unsigned int o = hard.glyphTexture[(int)'O'];
    EXPECT_EQ(texParameter(o, zgl::TEXTURE_MIN_FILTER), zgl::LINEAR);
    EXPECT_EQ(texParameter(o, zgl::TEXTURE_WIDTH, 0), 32);
    // A level that was never given an image reports a width of 0. The mipmapped font below has 32
    // / 2 = 16 there.
    EXPECT_EQ(texParameter(o, zgl::TEXTURE_WIDTH, 1), 0);
    EXPECT_EQ(texParameter(smooth.glyphTexture[(int)'O'], zgl::TEXTURE_WIDTH, 1), 16);
}

TEST_F(ZelkFontTest, GlyphBitmapLandsThreeTexelsInAndIsCutAtTheCellEdge) {
    ZelkFont font(kShared, 8, 2, 1, 0); // metrics only: a font to call it on
    // The first bitmap fits its cell with room to spare. The second is larger than its cell: with
    // the offset of 3, only 8 - 3 = 5 columns and 5 rows of its 10 by 12 remain.
    struct Case {
        int cell, w, h;
    } cases[] = {{64, 20, 30}, {8, 10, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " in " << c.cell);
        std::vector<uint8_t> src((size_t)c.w * c.h);
        // The values run from 1 to 250 and are never 0, so a copied texel cannot be mistaken for
        // an empty one.
        for (size_t i = 0; i < src.size(); i++)
            src[i] = (uint8_t)(1 + i % 250);
        unsigned int t =
            (unsigned int)font.loadBitmapCharRAWFromMemory(src.data(), c.cell, c.cell, c.w, c.h, 0);
        ASSERT_NE(t, 0u);
        int side = 0;
        std::vector<uint8_t> got = texels(t, &side);
        ASSERT_EQ(side, c.cell);
        for (int row = 0; row < c.cell; row++)
            for (int col = 0; col < c.cell; col++) {
                const uint8_t* p = &got[((size_t)row * c.cell + col) * 4];
                // The first two conditions are the offset of three texels, the last two the extent
                // of the bitmap. In the 20-wide case, row 4 and column 5 take src[1 * 20 + 2],
                // which is 22 bytes in and holds 23. Texels outside are zero in all four channels;
                // those inside are white with the source byte as alpha.
                bool inside = row >= 3 && col >= 3 && row - 3 < c.h && col - 3 < c.w;
                std::vector<int> want = {0, 0, 0, 0};
                if (inside) want = {255, 255, 255, src[(size_t)(row - 3) * c.w + col - 3]};
                ASSERT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), want)
                    << "texel row " << row << " col " << col;
            }
        // The texture made by the call belongs to the caller, so it is deleted here.
        zgl::deleteTextures(1, &t);
    }
    // Without bitmap data no texture is made and the result is 0.
    EXPECT_EQ(font.loadBitmapCharRAWFromMemory(nullptr, 64, 64, 1, 1, 1), 0);
}

// Every character but the last adds its advance; the last adds its left bearing plus its ink
// width, so the blank space after it is not counted. The sum grows in proportion to the scale, and
// an empty string measures 0.
TEST_F(ZelkFontTest, StringWidthEndsAtTheLastGlyphsRightEdge) {
    ZelkFont font(kShared, 32, 2, 1, 0);
    float a = font.advance[(int)'a'], b = font.glyphWidth[(int)'b'] + font.bearingX[(int)'b'];
    EXPECT_FLOAT_EQ(font.getStringWidth("ab", 1), a + b);
    EXPECT_FLOAT_EQ(font.getStringWidth("ab", 3), 3 * a + 3 * b);
    EXPECT_FLOAT_EQ(font.getStringWidth("b", 1), b);
    EXPECT_EQ(font.getStringWidth("", 1), 0);
    EXPECT_GT(font.getStringWidth("ab", 1), font.getStringWidth("a", 1));
}

// A font whose every list draws one point at the list's origin, with
// one-cell advances (the tab four) and the same bearings for every
// character: the feedback stream then shows where the layout put each one.
class PointFont : public ZelkFontTest {
  protected:
    static constexpr float kBearingX = 0.5f, kBearingY = 0.25f;
    std::unique_ptr<ZelkFont> font;

    void SetUp() override {
        ZelkFontTest::SetUp();
        // Mode 2 loads the metrics without making glyph textures or outlines. The loop then
        // overwrites both the metrics and the lists, so nothing measured from the font file
        // reaches the layout tests.
        font.reset(new ZelkFont(kShared, 8, 2, 1, 0));
        for (int c = 0; c < 256; c++) {
            font->advance[c] = c == 9 ? 4 : 1;
            font->bearingX[c] = kBearingX;
            font->bearingY[c] = kBearingY;
            // Records again the list at listBase + c, the one the layout code calls for character
            // c, so each character drawn leaves one point at the spot where its glyph would go.
            zgl::beginMesh(font->listBase + c);
            zgl::begin(zgl::POINTS);
            zgl::vertex2f(0, 0);
            zgl::end();
            zgl::endMesh();
        }
    }

    struct Pen {
        float x, y;
    };

    // The pen position of every glyph drawn, from the points' positions,
    // relative to the origin (100, 100).
    std::vector<Pen> pens(const std::function<void(ZelkFont&)>& draw, float scale) {
        std::vector<Pen> out;
        for (const auto& p : captureInFrame([&] {
                 zgl::translatef(100, 100, 0);
                 draw(*font);
             })) {
            EXPECT_EQ(p.kind, FeedbackPrimitive::Point);
            out.push_back({p.vertices[0].x - 100 - kBearingX * scale,
                           p.vertices[0].y - 100 + kBearingY * scale});
        }
        return out;
    }

    static void expectPens(const std::vector<Pen>& got, const std::vector<Pen>& want) {
        // A wrong count ends only this helper, before the loop could index past the shorter list;
        // the test goes on to its next case.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_NEAR(got[i].x, want[i].x, 0.01) << "glyph " << i;
            EXPECT_NEAR(got[i].y, want[i].y, 0.01) << "glyph " << i;
        }
    }
};

// A break returns to column 0 and moves down by scale * lineSpacing rounded to a whole unit: 10 *
// 1.25 = 12.5 gives 13, and 1 * 2.4 gives 2. A carriage return and a line feed each count as a
// break.
TEST_F(PointFont, DrawStringStepsLinesByWholeUnits) {
    struct Case {
        const char* text;
        float scale, lineSpacing;
        std::vector<Pen> pens;
    } cases[] = {
        {"AB", 10, 1, {{0, 0}, {10, 0}}},
        {"A\nB", 2, 1.5f, {{0, 0}, {0, 3}}}, // round(3.0)
        {"A\nB", 1, 2.5f, {{0, 0}, {0, 3}}}, // halves away from zero
        {"A\nB", 1, 2.4f, {{0, 0}, {0, 2}}},
        {"A\r\nB", 10, 1, {{0, 0}, {0, 20}}}, // two breaks
        {"AB\rC", 10, 1.25f, {{0, 0}, {10, 0}, {0, 13}}},
        {"A\tB", 10, 1, {{0, 0}, {10, 0}, {50, 0}}}, // the tab is drawn too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << '"' << c.text << "\" scale " << c.scale << " spacing " << c.lineSpacing);
        expectPens(
            pens([&](ZelkFont& f) { f.drawString(c.text, c.scale, c.lineSpacing); }, c.scale),
            c.pens);
    }
    // A depth of 1 means that each matrix pushed while drawing was popped again.
    int depth = 0;
    zgl::getIntegerv(zgl::MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}

// A word moves to the next line when its right edge would pass the box. "ab cd" is five cells, 50
// units: it fits a box of 50, while at 49 "cd" moves down. The space is drawn before the break and
// stays on the first line. With the tab, "cd" would start at 20 + 40 = 60 and so overflow a box of
// 60.
TEST_F(PointFont, BoxWrapBreaksBeforeAWordThatOverflowsAfterABreakCharacter) {
    // scale 10, line spacing 1.5: lines 15 units apart, the first two lines
    // (30 units) below the start.
    auto at = [](float col, int line) { return Pen{10 * col, 30.0f + 15 * line}; };
    struct Case {
        const char* text;
        float box;
        std::vector<Pen> pens;
    } cases[] = {
        // A box narrower than the first word: the word stays, the next one
        // goes to the next line.
        {"alpha beta",
         20,
         {at(0, 0), at(1, 0), at(2, 0), at(3, 0), at(4, 0), at(5, 0), at(0, 1), at(1, 1), at(2, 1),
          at(3, 1)}},
        {"ab cd", 100, {at(0, 0), at(1, 0), at(2, 0), at(3, 0), at(4, 0)}},
        {"ab cd", 49, {at(0, 0), at(1, 0), at(2, 0), at(0, 1), at(1, 1)}},
        {"ab cd", 50, {at(0, 0), at(1, 0), at(2, 0), at(3, 0), at(4, 0)}}, // exactly fits
        // A hyphen ends a word.
        {"re-do", 30, {at(0, 0), at(1, 0), at(2, 0), at(0, 1), at(1, 1)}},
        // A tab advances four cells and counts as a break character.
        {"ab\tcd", 60, {at(0, 0), at(1, 0), at(2, 0), at(0, 1), at(1, 1)}},
        // A single long word is never broken.
        {"abcdefgh",
         20,
         {at(0, 0), at(1, 0), at(2, 0), at(3, 0), at(4, 0), at(5, 0), at(6, 0), at(7, 0)}},
        // An explicit break starts a new line and a new count.
        {"ab\ncd ef", 40, {at(0, 0), at(1, 0), at(0, 1), at(1, 1), at(2, 1), at(0, 2), at(1, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" box " << c.box);
        expectPens(
            pens([&](ZelkFont& f) { f.drawStringBoxWrap(c.text, 10, 1.5f, c.box, 0, 0); }, 10),
            c.pens);
    }
}

TEST_F(PointFont, BoxWrapCellMarksDrawCrossesAndBreakOnlyAtLineBreaks) {
    // The text before the line break is 40 units wide and the box only 15, yet c stays on the
    // first line in column 3: with the last argument set, the width causes no wrapping.
    auto prims = captureInFrame([&] {
        zgl::translatef(100, 100, 0);
        font->drawStringBoxWrap("ab c\nd", 10, 1.5f, 15, 0, 1);
    });
    // Two segments per character that is not a space: a, b, c, d.
    ASSERT_EQ(prims.size(), 8u);
    // Each cross spans its unit cell from (pen x + bearing, pen y - spacing).
    float corners[4][2] = {{0, 0}, {1, 0}, {3, 0}, {0, 1}}; // column, line
    // The first segment of a pair runs from top left to bottom right, the second from top right to
    // bottom left. For a, x = 105 and y = 100 + 30 - 15 = 115, so the segments are (105, 115) to
    // (115, 125) and (115, 115) to (105, 125).
    for (int k = 0; k < 4; k++) {
        float x = 100 + 10 * (corners[k][0] + kBearingX);
        float y = 100 + 30 + 15 * corners[k][1] - 1.5f * 10;
        for (int s = 0; s < 2; s++) {
            const auto& seg = prims[2 * k + s];
            EXPECT_EQ(seg.kind, FeedbackPrimitive::Line);
            ASSERT_EQ(seg.vertices.size(), 2u);
            EXPECT_NEAR(seg.vertices[0].x, x + (s ? 10 : 0), 0.01) << k;
            EXPECT_NEAR(seg.vertices[0].y, y, 0.01) << k;
            EXPECT_NEAR(seg.vertices[1].x, x + (s ? 0 : 10), 0.01) << k;
            EXPECT_NEAR(seg.vertices[1].y, y + 10, 0.01) << k;
        }
    }
}

TEST_F(ZelkFontTest, FittedBoxStretchesToTheBoxWidthAndTheHeightOfH) {
    ZelkFont font(kShared, 160, 1, 1, 1);
    // The glyph's shape is in the texture's alpha, so this blend function keeps the empty part of
    // each cell out of the frame and out of the ink box measured below.
    zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
    const char* text = "HIH";
    inFrame([&] {
        zgl::translatef(200, 400, 0);
        font.drawStringFittedBox(text, 300, 50);
    });
    // The ink's bounding box, in frame pixels.
    int left = 10000, right = -1, top = 10000, bottom = -1;
    std::vector<uint8_t> rgb = readRGB();
    int w = zktoolkit::width(), h = zktoolkit::height();
    // The pixels come bottom row first, hence h - 1 - y for a y counted from the top. right and
    // bottom lie one past the last lit pixel, so right - left and bottom - top are sizes without a
    // further + 1.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (rgb[((size_t)(h - 1 - y) * w + x) * 3] > 127) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    // Frame units per cell across: the scale at which the measured width of the text becomes
    // exactly 300.
    float sx = 300 / font.getStringWidth(text, 1);
    // The glyphs sit 3 texels into their 256-texel cells.
    float margin = 3.0f / 256 * sx;
    EXPECT_NEAR(right - 200, 300 + margin, 2);
    // The ink starts after the first H's left bearing, which is stretched along with the rest,
    // while the string width counts from the pen position.
    EXPECT_NEAR(left - 200, font.bearingX[(int)'H'] * sx + margin, 2);
    EXPECT_NEAR(bottom - top, 50, 2);
}

TEST_F(ZelkFontTest, OutlineWalkOfASquareAndOfAConic) {
    ZelkFont font(kShared, 32, 2, 1, 0);
    // Outline points are in 1/64 pixel, so at size 32 one em is 2048 and a coordinate of 1024
    // becomes 0.5.
    const double em = 64.0 * 32;
    float yOffset;
    // Draws one character so that tesscache and tessPtr hold its walk, and sets yOffset, which
    // differs per character through bearingY. The outline returned is a shallow copy: its points
    // and tags still belong to the face's glyph slot and are good only until the next glyph is
    // loaded.
    auto walk = [&](char c) {
        FeedbackCapture::capture([&] { font.tessChar(c, 32); });
        yOffset = (float)((double)font.ascender / em - font.bearingY[(unsigned char)c]);
        return font.face->glyph->outline;
    };
    // The address 1 stands in the cache as the mark that ends a contour. It is only compared,
    // never read through.
    double* const marker = reinterpret_cast<double*>(std::uintptr_t(1));

    // I: four on-curve points, one contour.
    FT_Outline o = walk('I');
    ASSERT_EQ(o.n_points, 4);
    ASSERT_EQ(o.n_contours, 1);
    // Four vertices and the mark that ends the contour.
    ASSERT_EQ(zktoolkit::tessPtr, 5);
    // Point p is shifted by 0.0001 * p in both axes before y is negated, so an x of 1024 at p = 2
    // is recorded as 0.5002.
    for (int p = 0; p < 4; p++) {
        const double* r = zktoolkit::tesscache[p];
        EXPECT_FLOAT_EQ(r[0], (float)(o.points[p].x / em + 0.0001 * p));
        EXPECT_FLOAT_EQ(r[1], (float)(-(o.points[p].y / em + 0.0001 * p) - yOffset));
        EXPECT_EQ(r[2], 0);
    }
    EXPECT_EQ(zktoolkit::tesscache[4], marker);

    // ~: one contour with control points; the first control point between
    // two on-curve points gives five samples of its arc, from the point
    // before it (t = 0) to t = 0.88, nudged by 0.000001.
    o = walk('~');
    ASSERT_EQ(o.n_contours, 1);
    int on = 0, slot = -1, q = -1;
    // Finds the first control point with an on-curve neighbour on each side, and where its samples
    // start in the cache. An on-curve point takes one entry and a control point five, so with two
    // on-curve points and one control point before it, the slot is 2 + 5 = 7. on is raised only
    // after the slot is worked out, so it counts the points before p.
    for (int p = 0; p < o.n_points; p++) {
        bool isOn = FT_CURVE_TAG(o.tags[p]) == FT_CURVE_TAG_ON;
        if (!isOn && q < 0 && p > 0 && p + 1 < o.n_points &&
            FT_CURVE_TAG(o.tags[p - 1]) == FT_CURVE_TAG_ON &&
            FT_CURVE_TAG(o.tags[p + 1]) == FT_CURVE_TAG_ON) {
            q = p;
            slot = on + 5 * (p - on);
        }
        on += isOn;
    }
    ASSERT_GE(q, 0);
    // The vertices, then the break; the tessellator's crossing records follow.
    int recorded = on + 5 * (o.n_points - on) + 1;
    EXPECT_GE(zktoolkit::tessPtr, recorded);
    EXPECT_EQ(zktoolkit::tesscache[recorded - 1], marker);
    for (int i = 0; i < 5; i++) {
        float t = 0.22f * i, u = 1 - t;
        auto coord = [&](int k, bool y) { return y ? (float)o.points[k].y : (float)o.points[k].x; };
        float pt[2];
        // Evaluates the quadratic arc by repeated interpolation: a lies between the previous point
        // and the control point, b between the control point and the next, and the result between
        // a and b. At t = 0 it is the previous point itself.
        for (int y = 0; y < 2; y++) {
            float a = t * coord(q, y) + u * coord(q - 1, y);
            float b = t * coord(q + 1, y) + u * coord(q, y);
            pt[y] = t * b + u * a;
        }
        const double* r = zktoolkit::tesscache[slot + i];
        EXPECT_NEAR(r[0], pt[0] / em + 0.000001, 1e-6) << "sample " << i;
        EXPECT_NEAR(r[1], pt[1] / -em - yOffset, 1e-6) << "sample " << i;
    }
    EXPECT_NEAR(zktoolkit::tesscache[slot][0], o.points[q - 1].x / em + 0.000001, 1e-6);
}

TEST_F(ZelkFontTest, OutlineModeFillsGlyphsAndKeepsOnlyTheFeedbackWritten) {
    std::unique_ptr<ZelkFont> font;
    // The font is built inside a frame because the triangles it keeps depend on the view in force;
    // a view that leaves a glyph out would leave its record empty.
    inFrame([&] { font.reset(new ZelkFont(kShared, 32, 0, 1, 1)); });
    EXPECT_EQ(font->feedbackScale, 640);

    size_t total = 0;
    for (int c = 0; c < 256; c++) {
        int n = font->feedbackCount[c];
        ASSERT_GE(n, 0) << c;
        if (n == 0) {
            EXPECT_EQ(font->feedbackBuffer[c], nullptr) << c;
            continue;
        }
        ASSERT_NE(font->feedbackBuffer[c], nullptr) << c;
        // The buffer has to be cut down to the values written. The 64 bytes allow for the
        // allocator's rounding, and the call requires a block that came from malloc or its
        // relatives.
        EXPECT_LT(malloc_usable_size(font->feedbackBuffer[c]), sizeof(float) * n + 64) << c;
        EXPECT_EQ(font->feedbackBuffer[c][0], (float)zgl::POLYGON_TOKEN) << c;
        total += n;
    }
    EXPECT_EQ(font->feedbackCount[(int)' '], 0);
    EXPECT_GT(font->feedbackCount[(int)'A'], 0);
    EXPECT_LT(total * sizeof(float), 4u << 20); // not 256 x 1 MiB
    for (int c = 0; c < 256; c++)
        EXPECT_EQ(font->glyphTexture[c], 0u);

    // The list fills the glyph with the records' colour (red 0).
    zgl::color4f(1, 1, 1, 1);
    inFrame([&] {
        zgl::translatef(300, 300, 0);
        zgl::scalef(200, 200, 1);
        font->drawChar('I');
    });
    int lit = 0;
    std::vector<uint8_t> rgb = readRGB();
    // The current colour is set to white before the list is drawn, so a red of 0 beside a full
    // green shows that the list brings its own colour.
    for (size_t i = 0; i < rgb.size(); i += 3)
        if (rgb[i + 1] == 255) {
            lit++;
            EXPECT_EQ(rgb[i], 0);
        }
    EXPECT_GT(lit, 1000);

    // drawTriangleChar redraws the captured polygons with primitiveMode.
    auto prims = captureInFrame([&] {
        zgl::translatef(300, 800, 0);
        font->drawTriangleChar('A', 200);
    });
    ASSERT_FALSE(prims.empty());
    for (const auto& p : prims)
        EXPECT_EQ(p.kind, FeedbackPrimitive::Polygon);
    EXPECT_TRUE(captureInFrame([&] { font->drawTriangleChar(' ', 200); }).empty());
}

// The glyph triangles kept for drawTriangleChar are made on the CPU; they are
// the values feedback mode reports for the glyph's own fill, bit for bit, in
// the same order, under the frame's view and under a view that leaves the
// glyph out (nothing then).
TEST_F(ZelkFontTest, GlyphTrianglesAreWhatFeedbackReports) {
    struct Case {
        const char* path;
        int size;
        const char* glyphs;
        bool inFrame;
    } cases[] = {
        {kShared, 32, "AIs~@g", true},
        {"media/fonts/script.ttf", 80, "VUX", true},
        {"media/fonts/stencil.ttf", 80, "VUXO8", true},
        {"media/fonts/stencil.ttf", 80, "AO", false}, // identity view: all beyond y = w
    };
    for (const Case& c : cases) {
        std::unique_ptr<ZelkFont> font;
        inFrame([&] { font.reset(new ZelkFont(c.path, c.size, 2, 1, 1)); });
        // Runs the drawing under the frame's view, or directly under whatever view is current when
        // the case asks for no frame.
        auto view = [&](const std::function<void()>& draw) {
            if (c.inFrame)
                inFrame(draw);
            else
                draw();
        };
        for (const char* g = c.glyphs; *g; g++) {
            SCOPED_TRACE(std::string(c.path) + " '" + *g + "'");
            std::vector<float> fed;
            view([&] {
                // The reference stream: the glyph's fill drawn at 320 units per cell with its
                // origin at (0, 320), as feedback mode returns it.
                fed = FeedbackCapture::stream2D([&] {
                    zgl::pushMatrix();
                    zgl::translatef(0, 320, 0);
                    zgl::scalef(320, 320, 0);
                    font->tessChar(*g, (float)c.size);
                    zgl::popMatrix();
                });
                // Called after the matrix is popped but still under the same view, so feedbackChar
                // has to apply the same placement by itself to arrive at the same values.
                font->feedbackChar(*g, (float)c.size);
            });
            // A plain char may be signed, so it is converted before it is used as a table index.
            unsigned char code = (unsigned char)*g;
            EXPECT_EQ(fed.empty(), !c.inFrame);
            // The counts must agree before the buffer is copied, since the copy reads fed.size()
            // values from it. When both are 0 the range is empty and nothing is read.
            ASSERT_EQ(font->feedbackCount[code], (int)fed.size());
            std::vector<float> made(font->feedbackBuffer[code],
                                    font->feedbackBuffer[code] + fed.size());
            // Compares with no tolerance, so a change in the order or precision of the CPU
            // arithmetic is enough to fail here.
            for (size_t i = 0; i < fed.size(); i++)
                ASSERT_EQ(made[i], fed[i]) << "value " << i;
        }
    }
    EXPECT_EQ(zgl::getError(), (zgl::Enum)zgl::NO_ERROR);
}

} // namespace
