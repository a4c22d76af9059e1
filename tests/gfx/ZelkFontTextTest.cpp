// Placed text (drawText, textBounds) drawn into a pixel view and read back:
// the ink lies in the box textBounds gives, the baseline and the aligned end
// of each line at the point given, in bitmap and outline mode, in the
// current colour; and what a font that did not open, or one of cubic
// curves, says.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gfx/ZelkFont.h"
#include "tests/support/GLFixture.h"

namespace {

// Compares what ZelkFont promises for placed text with what it paints. Each test asks for a box or
// width in pixels, draws the same text through inkOf, and measures the pixels that come back.
// Glyph metrics are in cells, and one scale, mostly taken from scaleForEm, turns them into pixels
// with y running down from the top. The last tests look instead at what a font writes to standard
// output or standard error.
const int kW = 400, kH = 200;

// Starts inside out, so the first ink pixel sets every side. A drawing without ink leaves x1 at 0,
// which the test of a font that did not open relies on.
struct Ink {
    int x0 = kW, y0 = kH, x1 = 0, y1 = 0; // pixels x0..x1-1, y0..y1-1, y from the top
    int maxRed = 0, maxGreen = 0, maxBlue = 0;
};

class ZelkFontText : public GLTest {
  protected:
    void SetUp() override {
        GLTest::SetUp();
        // inkOf walks the pixels by kW and kH, so the frame must have exactly this size.
        useSize(kW, kH);
        usePixelView();
    }

    // The ink of draw, on black: pixels with any channel over 60.
    static Ink inkOf(const std::function<void()>& draw, float r = 1, float g = 1, float b = 1) {
        std::vector<uint8_t> rgb = drawnOnBlack(draw, r, g, b);
        Ink ink;
        for (int row = 0; row < kH; row++)
            for (int x = 0; x < kW; x++) {
                const uint8_t* p = &rgb[((size_t)row * kW + x) * 3];
                // The peaks are taken before the threshold, so they cover faint pixels too.
                ink.maxRed = std::max(ink.maxRed, (int)p[0]);
                ink.maxGreen = std::max(ink.maxGreen, (int)p[1]);
                ink.maxBlue = std::max(ink.maxBlue, (int)p[2]);
                // Leaves out faint edge pixels, which would widen the measured box.
                if (std::max({p[0], p[1], p[2]}) <= 60) continue;
                // The rows come from the bottom up: row 0 is y = 199.
                int y = kH - 1 - row;
                ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x + 1), ink.y1 = std::max(ink.y1, y + 1);
            }
        return ink;
    }
};

// The far ends of the ink are one past the last pixel, so they compare directly with the box
// edges. The slack is in pixels.
void expectInkInBox(const Ink& ink, const ZRect& box, float slack) {
    EXPECT_NEAR(ink.x0, box.x1, slack);
    EXPECT_NEAR(ink.y0, box.y1, slack);
    EXPECT_NEAR(ink.x1, box.x2, slack);
    EXPECT_NEAR(ink.y1, box.y2, slack);
}

TEST_F(ZelkFontText, InkFillsTheBoundsAtTheAlignedPointInBothModes) {
    struct Mode {
        const char* what;
        int mode;
    } modes[] = {{"bitmap", 1}, {"outline", 0}};
    struct Align {
        const char* what;
        ZTextAlign align;
    } aligns[] = {
        {"left", ZTextAlign::left}, {"centre", ZTextAlign::centre}, {"right", ZTextAlign::right}};
    for (const Mode& m : modes) {
        ZelkFont font("media/usethis.ttf", 64, m.mode, 1, 0);
        float scale = font.scaleForEm(48); // an em of 48 pixels
        for (const Align& a : aligns) {
            SCOPED_TRACE(testing::Message() << m.what << ", " << a.what);
            // H gives the left bearing and the top of the box, g the part below the baseline and
            // the right edge.
            const char* text = "Hog";
            ZRect box = font.textBounds(text, 200, 100, scale, a.align);
            Ink ink = inkOf([&] { font.drawText(text, 200, 100, scale, a.align); });
            expectInkInBox(ink, box, 2);
            // The H stands on the baseline and g hangs below it.
            EXPECT_NEAR(box.y1, 100 - font.bearingY['H'] * scale, 0.01);
            EXPECT_GT(box.y2, 100 + 5);
            float width = font.textWidth(text, scale);
            EXPECT_FLOAT_EQ(width, font.getStringWidth(text, 1) * scale);
            // The line runs from its pen start to the g's right edge.
            float start = a.align == ZTextAlign::left     ? 200
                          : a.align == ZTextAlign::centre ? 200 - width / 2
                                                          : 200 - width;
            // For a width of 80 the line starts at 200, 160 or 120 when aligned left, centre or
            // right. The width already ends at the ink of the last glyph, so start + width is the
            // box's right edge.
            EXPECT_NEAR(box.x1, start + font.bearingX['H'] * scale, 0.01);
            EXPECT_NEAR(box.x2, start + width, 0.01);
        }
    }
}

// Spaces count in a line's width wherever they stand, and a word laid glyph
// by glyph on glyphAdvance's steps is the word drawText draws.
TEST_F(ZelkFontText, SpacesCountAndGlyphsStepByTheirAdvance) {
    ZelkFont font("media/usethis.ttf", 64, 1, 1, 0);
    const float scale = font.scaleForEm(40);
    const float space = font.glyphAdvance(' ', scale);
    EXPECT_GT(space, 5); // about a quarter em
    struct Case {
        const char* text;
        float expected;
    } cases[] = {
        {" ", space},
        {"   ", 3 * space},
        {"Hog ", font.textWidth("Hog", scale) - font.textWidth("g", scale) +
                     font.glyphAdvance('g', scale) + space},
        {" Hog", space + font.textWidth("Hog", scale)},
        {"Ho g", font.glyphAdvance('H', scale) + font.glyphAdvance('o', scale) + space +
                     font.textWidth("g", scale)},
        {"Hog \nH", font.textWidth("Hog ", scale)}, // the widest line
    };
    for (const Case& c : cases)
        EXPECT_NEAR(font.textWidth(c.text, scale), c.expected, 1e-3) << '"' << c.text << '"';
    // Right-aligned, a trailing space moves the ink left by the width it adds.
    ZRect flush = font.textBounds("Hog", 300, 100, scale, ZTextAlign::right);
    ZRect spaced = font.textBounds("Hog ", 300, 100, scale, ZTextAlign::right);
    EXPECT_NEAR(flush.x2 - spaced.x2, font.textWidth("Hog ", scale) - font.textWidth("Hog", scale),
                1e-3);
    EXPECT_GT(flush.x2 - spaced.x2, space);

    // Glyph by glyph on their advances, the ink is the whole word's.
    Ink word = inkOf([&] { font.drawText("Hog", 40, 100, scale); });
    Ink glyphs = inkOf([&] {
        float pen = 40;
        for (char c : std::string("Hog")) {
            font.drawText(std::string(1, c).c_str(), pen, 100, scale);
            pen += font.glyphAdvance(c, scale);
        }
    });
    EXPECT_NEAR(glyphs.x0, word.x0, 1);
    EXPECT_NEAR(glyphs.x1, word.x1, 1);
    EXPECT_NEAR(glyphs.y0, word.y0, 1);
    EXPECT_NEAR(glyphs.y1, word.y1, 1);
}

TEST_F(ZelkFontText, LinesStepDownAndAlignEachOnItsOwn) {
    ZelkFont font("media/usethis.ttf", 64, 1, 1, 0);
    float scale = font.scaleForEm(30);
    ZRect one = font.textBounds("H", 200, 60, scale, ZTextAlign::right);
    // The wider first line stretches the box to the left only, since right alignment ends both
    // lines at x = 200. The bottom must match that of a single H placed one line height lower.
    ZRect two = font.textBounds("HHH\nH", 200, 60, scale, ZTextAlign::right);
    ZRect second = font.textBounds("H", 200, 60 + font.lineHeight(scale), scale, ZTextAlign::right);
    EXPECT_GT(font.lineHeight(scale), 30);
    EXPECT_FLOAT_EQ(two.x2, one.x2); // both lines end at x
    EXPECT_FLOAT_EQ(two.y2, second.y2);
    // A carriage return breaks the line here just as the newline does in the bounds above.
    Ink ink = inkOf([&] { font.drawText("H\rH", 200, 60, scale, ZTextAlign::right); });
    expectInkInBox(ink, ZRect(one.x1, one.y1, second.x2, second.y2), 2);
}

// The glyph lists of outline mode carry a colour of their own, so drawText must not let it
// through: red has to stay 0, and a blue of 0.5 comes back as about 128.
TEST_F(ZelkFontText, OutlineTextTakesTheCurrentColour) {
    ZelkFont font("media/usethis.ttf", 64, 0, 1, 0);
    Ink ink = inkOf([&] { font.drawText("Vux", 40, 120, font.scaleForEm(80)); }, 0, 1, 0.5f);
    EXPECT_GT(ink.x1, ink.x0);
    EXPECT_EQ(ink.maxRed, 0);
    EXPECT_EQ(ink.maxGreen, 255);
    EXPECT_NEAR(ink.maxBlue, 128, 1);
    float color[4];
    // The colour must also still be current after the text, so that later drawing is not tinted by
    // a glyph.
    zgl::getFloatv(zgl::CURRENT_COLOR, color);
    EXPECT_FLOAT_EQ(color[1], 1);
    EXPECT_FLOAT_EQ(color[2], 0.5f);
}

TEST_F(ZelkFontText, TextWithoutInkHasAnEmptyBoxAtItsPenStart) {
    ZelkFont font("media/usethis.ttf", 64, 1, 1, 0);
    struct Case {
        const char* text;
        ZTextAlign align;
        float x1;
    } cases[] = {
        {"", ZTextAlign::left, 50}, {"   ", ZTextAlign::left, 50}, {"", ZTextAlign::right, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        ZRect box = font.textBounds(c.text, 50, 70, 2, c.align);
        // The box closes up in both directions: no width, and both y edges on the baseline passed
        // in.
        EXPECT_FLOAT_EQ(box.x1, box.x2);
        EXPECT_FLOAT_EQ(box.y1, 70);
        EXPECT_FLOAT_EQ(box.y2, 70);
        if (*c.text == 0) {
            EXPECT_FLOAT_EQ(box.x1, c.x1);
        }
    }
}

// A negative scale mirrors the text through (x, y): its box is the mirror
// of the positive scale's, corners still in order; a scale that is not
// finite has the empty box at (x, y).
TEST_F(ZelkFontText, BoundsAtANegativeScaleAreMirroredAndInOrder) {
    ZelkFont font("media/usethis.ttf", 64, 1, 1, 0);
    const float x = 200, y = 100;
    for (ZTextAlign align : {ZTextAlign::left, ZTextAlign::centre, ZTextAlign::right}) {
        SCOPED_TRACE((int)align);
        ZRect box = font.textBounds("VUX\ngo", x, y, 0.5f, align);
        ZRect mirrored = font.textBounds("VUX\ngo", x, y, -0.5f, align);
        EXPECT_LT(box.x1, box.x2);
        EXPECT_FLOAT_EQ(mirrored.x1, 2 * x - box.x2);
        EXPECT_FLOAT_EQ(mirrored.x2, 2 * x - box.x1);
        EXPECT_FLOAT_EQ(mirrored.y1, 2 * y - box.y2);
        EXPECT_FLOAT_EQ(mirrored.y2, 2 * y - box.y1);
    }
    for (float scale : {NAN, INFINITY, -INFINITY}) {
        SCOPED_TRACE(scale);
        ZRect box = font.textBounds("VUX", x, y, scale);
        EXPECT_EQ((std::vector<float>{box.x1, box.y1, box.x2, box.y2}),
                  (std::vector<float>{x, y, x, y}));
    }
}

TEST_F(ZelkFontText, AFontThatDidNotOpenSaysSoOnceNamingItsFile) {
    testing::internal::CaptureStdout();
    ZelkFont font("media/no-such-font.ttf", 32, 1, 1, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error opening font: 1\n");
    testing::internal::CaptureStderr();
    Ink ink = inkOf([&] {
        font.drawText("Hello", 10, 100, 100);
        font.drawText("again", 10, 150, 100);
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vux: cannot open font media/no-such-font.ttf: missing or unreadable (FreeType "
              "error 1); its text is not drawn\n");
    EXPECT_EQ(ink.x1, 0);
    // Another font of the same file (the shared font and a sketch's own, say)
    // adds no second line; a font of another missing file has its own.
    testing::internal::CaptureStdout();
    ZelkFont again("media/no-such-font.ttf", 48, 1, 1, 1);
    ZelkFont other("media/no-other-font.ttf", 48, 1, 1, 1);
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStderr();
    inkOf([&] {
        again.drawText("Hello", 10, 100, 100);
        other.drawText("Hello", 10, 100, 100);
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vux: cannot open font media/no-other-font.ttf: missing or unreadable (FreeType "
              "error 1); its text is not drawn\n");
}

TEST_F(ZelkFontText, AFontOfCubicCurvesSaysSoOnceOnStandardOutput) {
    // The painter's script font is an OpenType file of cubic curves.
    testing::internal::CaptureStdout();
    // Outline mode is needed here, because the message comes from walking the glyph outlines. The
    // capture spans both building and drawing, so a repeat in either would be counted.
    ZelkFont font("media/fonts/script.ttf", 32, 0, 1, 0);
    font.drawText("Cubic curves", 10, 100, font.scaleForEm(40));
    std::string out = testing::internal::GetCapturedStdout();
    size_t said = 0;
    // Searching on from one past each hit counts every occurrence.
    for (size_t at = out.find("non-FT_Curve_Tag_Conic"); at != std::string::npos;
         at = out.find("non-FT_Curve_Tag_Conic", at + 1))
        said++;
    EXPECT_EQ(said, 1u) << out.substr(0, 200);
    // The font did open, so the message concerns its curves and not a failed open.
    ASSERT_NE(font.face, nullptr);
}

} // namespace
