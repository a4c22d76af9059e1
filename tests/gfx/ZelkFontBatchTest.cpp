// Batched text against the glyph lists: the same glyphs at the same places
// for the shipped fonts, several sizes, both font modes and every layout
// call, and the GL state the batched calls leave behind.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/ZInkMargin.h"
#include "gfx/ZelkFont.h"
#include "tests/support/GLFixture.h"
#include "tests/support/PictureDiff.h"

namespace {

const char* const kText = "Quick zephyrs blow,\nvexing daft Jim!\r\nA tab:\there - 0123456789 "
                          "{fjord} \"WAVE\" @&%";

const uint8_t kBackground[3] = {51, 77, 102};

enum Layout { Lines, Wrapped, Fitted };
const char* layoutName(Layout l) {
    return l == Lines ? "drawString" : l == Wrapped ? "drawStringBoxWrap" : "drawStringFittedBox";
}

// How the text is placed in the frame: one texel a pixel or so, shrunk
// (the mipmaps are sampled), turned in depth (not affine: whole cells), or
// with blending off (transparent texels show: whole cells).
enum View { Plain, Shrunk, Turned, Unblended };
const char* viewName(View v) {
    return v == Plain ? "plain" : v == Shrunk ? "shrunk" : v == Turned ? "turned" : "unblended";
}

class ZelkFontBatchTest : public GLTest {
  protected:
    static void drawText(ZelkFont& font, Layout layout, View view) {
        float cell = (float)ZelkFont::glyphCell((int)font.size);
        float scale = view == Shrunk ? cell / 3.3f : cell * 0.93f;
        scale = std::min(scale, 200.0f);
        zgl::pushMatrix();
        zgl::translatef(30.5f, 20.25f, 0);
        if (view == Turned) {
            zgl::translatef(100, 50, 0);
            zgl::rotatef(25, 0.2f, 1, 0.1f);
            zgl::translatef(-100, -50, 0);
        }
        if (layout == Lines) font.drawString(kText, scale, 1.1f);
        if (layout == Wrapped) font.drawStringBoxWrap(kText, scale, 1.2f, scale * 7, 0, 0);
        if (layout == Fitted) {
            zgl::translatef(0, 300, 0);
            font.drawStringFittedBox(kText, 1300, 60);
        }
        zgl::popMatrix();
    }

    static std::vector<uint8_t> picture(ZelkFont& font, bool lists, Layout layout, View view) {
        zgl::clearColor(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1);
        zgl::clear(zgl::COLOR_BUFFER_BIT);
        zgl::enable(zgl::TEXTURE_2D);
        if (view == Unblended)
            zgl::disable(zgl::BLEND);
        else
            zgl::enable(zgl::BLEND);
        zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
        zgl::color4f(1, 0.85f, 0.3f, 0.9f);
        font.drawGlyphLists = lists;
        inFrame([&] { drawText(font, layout, view); });
        return readRGB();
    }
};

struct FontCase {
    const char* path;
    int size, mode;
};

// Measured on Mesa llvmpipe: sampling the atlas instead of a glyph's own
// texture, and corners computed on the CPU instead of in the matrix, move
// a sample by float rounding (most differing pixels differ by 1 to 3); a
// pixel whose centre lies on a cell's or a triangle's edge can fall on the
// other side of it (a full step, at under 2% of the drawn pixels even with
// blending off, where every cell edge shows).
TEST_F(ZelkFontBatchTest, DrawsTheGlyphListsPicture) {
    const FontCase fonts[] = {
        {"media/usethis.ttf", 24, 1},       {"media/usethis.ttf", 80, 1},
        {"media/usethis.ttf", 160, 1},      {"media/fonts/script.ttf", 30, 1},
        {"media/fonts/script.ttf", 80, 1},  {"media/fonts/stencil.ttf", 80, 1},
        {"media/fonts/stencil.ttf", 13, 1}, {"media/usethis.ttf", 24, 0},
        {"media/fonts/script.ttf", 80, 0},  {"media/fonts/stencil.ttf", 40, 0},
    };
    for (const FontCase& f : fonts) {
        ZelkFont font(f.path, f.size, f.mode, 1, 1);
        ASSERT_NE(font.face, nullptr) << f.path;
        for (Layout layout : {Lines, Wrapped, Fitted}) {
            for (View view : {Plain, Shrunk, Turned, Unblended}) {
                std::vector<uint8_t> lists = picture(font, true, layout, view);
                std::vector<uint8_t> batched = picture(font, false, layout, view);
                PictureDiff d = PictureDiff::between(lists, batched, kBackground);
                SCOPED_TRACE(testing::Message()
                             << f.path << " size " << f.size << " mode " << f.mode << ", "
                             << layoutName(layout) << ", " << viewName(view) << ": " << d);
                EXPECT_GT(d.drawn, 300u);
                if (zgl::renderer() == zgl::Renderer::gl1) {
                    EXPECT_LE(d.large, 4 + d.drawn / 50);
                } else {
                    // gles3 samples the glyphs' mipmaps a little differently
                    // from its atlas: held to the backends' tolerance, 1% of
                    // the drawn pixels more than 24 levels off.
                    double beyond = PictureDiff::fractionBeyond(lists, batched, 24) *
                                    (double)(lists.size() / 3);
                    EXPECT_LE(beyond, 4 + d.drawn / 100.0);
                }
            }
        }
    }
}

// A list compiled before the font's atlas exists holds the glyph lists'
// drawing (textures cannot be made while compiling); one compiled after it
// holds the batched draw with whole cells, which shows what the trimmed
// cells drawn directly show, but for the rounding of texture coordinates
// interpolated over other corners (measured: 6 of 10,492 pixels by 1).
TEST_F(ZelkFontBatchTest, InsideADisplayListDrawsWhatItDrawsOutside) {
    ZelkFont font("media/usethis.ttf", 24, 1, 1, 1);
    auto inList = [&] {
        unsigned list = zgl::createMeshes(1);
        zgl::beginMesh(list);
        drawText(font, Lines, Plain);
        zgl::endMesh();
        return list;
    };
    unsigned before = inList();
    std::vector<uint8_t> lists = picture(font, true, Lines, Plain);
    std::vector<uint8_t> batched = picture(font, false, Lines, Plain);
    unsigned after = inList();
    auto replay = [&](unsigned list) {
        font.drawGlyphLists = true; // the lists hold what was compiled
        zgl::clear(zgl::COLOR_BUFFER_BIT);
        inFrame([&] { zgl::drawMesh(list); });
        return readRGB();
    };
    EXPECT_EQ(replay(before), lists);
    PictureDiff d = PictureDiff::between(batched, replay(after), kBackground);
    EXPECT_LE(d.maxChannel, 2) << d;
    EXPECT_LE(d.pixels, d.drawn / 100) << d;
    zgl::deleteMeshes(before, 1);
    zgl::deleteMeshes(after, 1);
}

// Glyph cells over 256 texels would make too large an atlas: such a font
// keeps drawing with its lists, byte for byte.
TEST_F(ZelkFontBatchTest, AFontTooLargeForAnAtlasKeepsItsLists) {
    ZelkFont font("media/usethis.ttf", 300, 1, 1, 1);
    std::vector<uint8_t> lists = picture(font, true, Lines, Shrunk);
    EXPECT_EQ(picture(font, false, Lines, Shrunk), lists);
    EXPECT_GT(PictureDiff::between(lists, lists, kBackground).drawn, 1000u);
}

// The margin kept around a glyph's ink, in the cases that decide it.
TEST_F(ZelkFontBatchTest, InkMarginKeepsWholeCellsWhereTransparencyCouldShow) {
    zgl::enable(zgl::TEXTURE_2D);
    zgl::enable(zgl::BLEND);
    zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
    struct Case {
        const char* name;
        std::function<void()> set, undo;
        float texelsPerUnit;
        int levels, margin;
    } cases[] = {
        {"one texel a pixel", [] {}, [] {}, 1, 6, 4},
        {"no mipmaps", [] {}, [] {}, 1, 1, 2},
        {"four texels a pixel: levels 0 to 3", [] {}, [] {}, 4, 6, 16},
        {"deeper than the chain", [] {}, [] {}, 1000, 6, 64},
        {"blending off", [] { zgl::disable(zgl::BLEND); }, [] { zgl::enable(zgl::BLEND); }, 1, 6, -1},
        {"adding blend", [] { zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE); },
         [] { zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA); }, 1, 6, 4},
        {"source added whole: white transparent texels show", [] { zgl::blendFunc(zgl::ONE, zgl::ONE); },
         [] { zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA); }, 1, 6, -1},
        {"destination zeroed", [] { zgl::blendFunc(zgl::ONE, zgl::ZERO); },
         [] { zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA); }, 1, 6, -1},
        {"texturing off", [] { zgl::disable(zgl::TEXTURE_2D); }, [] { zgl::enable(zgl::TEXTURE_2D); }, 1, 6,
         -1},
        {"fog", [] { zgl::enable(zgl::FOG); }, [] { zgl::disable(zgl::FOG); }, 1, 6, -1},
        {"replace environment", [] { zgl::texEnvi(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, zgl::ADD); },
         [] { zgl::texEnvi(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, zgl::MODULATE); }, 1, 6, -1},
        {"turned in depth", [] { zgl::rotatef(20, 0, 1, 0); }, [] {}, 1, 6, -1},
        {"compiling a list", [] { zgl::beginMesh(zgl::createMeshes(1)); },
         [] {
             int list = 0;
             zgl::getIntegerv(zgl::LIST_INDEX, &list);
             zgl::endMesh();
             zgl::deleteMeshes((unsigned)list, 1);
         },
         1, 6, -1},
    };
    for (const Case& c : cases) {
        int margin = 0;
        inFrame([&] {
            c.set();
            margin = inkMargin(c.texelsPerUnit, c.levels);
            c.undo();
        });
        EXPECT_EQ(margin, c.margin) << c.name;
    }
}

} // namespace
