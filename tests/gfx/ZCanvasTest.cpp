// Canvases drawn into, drawn out, read back and saved, and pixels read from
// the screen written into images: what lands where, the state a canvas puts
// back, and the sizes refused.
#include <gtest/gtest.h>

#include "zgl/zgl.h"
#include <Magick++.h>

#include <stdexcept>
#include <vector>

#include "geom/ZColor.h"
#include "gfx/ZCanvas.h"
#include "gfx/ZImage.h"
#include "gfx/ZImageError.h"
#include "gfx/ZScopedCanvas.h"
#include "gfx/shapes.h"
#include "shell/pixels.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

using zktoolkit::drawRect;

namespace {

// Paints a small known picture into an off-screen canvas, then checks it where it can be seen: in
// pixels(), in the window after drawAt() or drawPart(), or in a saved PNG. paint() begins the
// canvas through a ZScopedCanvas, which ends it on leaving the scope, and inRed() tells which
// canvas pixels must then be red. screenPixels() reads whatever is being drawn on, the canvas
// while one is begun and the window otherwise. Drawing out is tinted by the current colour, so
// tests set white first when they want the canvas unchanged.
const int kW = 120, kH = 90;

// The four bytes in the order red, green, blue, alpha. There is no range check here, so x and y
// must lie inside p.
std::vector<int> rgbaAt(const ZPixels& p, int x, int y) {
    const uint8_t* q = p.at(x, y);
    return {q[0], q[1], q[2], q[3]};
}

class ZCanvasTest : public GLTest {
  protected:
    // Magick++ has to be initialised before its first use, and once for the suite is enough.
    static void SetUpTestSuite() { Magick::InitializeMagick(nullptr); }

    void SetUp() override {
        GLTest::SetUp();
        useSize(kW, kH);
        // Tests here draw on the window directly, without inFrame(), so the pixel coordinates set
        // up here must hold for the whole test.
        usePixelView();
        clearWithShellState();
    }

    // A 40 x 30 canvas, opaque blue, with a red 10 x 6 rectangle whose
    // top-left corner is at canvas pixel (4, 2).
    static void paint(ZCanvas& c) {
        ZScopedCanvas into(c);
        c.clear(ZColor(0, 0, 1, 1));
        zgl::color4f(1, 0, 0, 1);
        drawRect(4, 2, 10, 6);
    }

    // Half-open, to match the rectangle in paint(): 4 + 10 = 14 and 2 + 6 = 8 are the first column
    // and row outside it. Change the two together.
    static bool inRed(int x, int y) { return x >= 4 && x < 14 && y >= 2 && y < 8; }
};

TEST_F(ZCanvasTest, DrawsIntoItsOwnPixelsOriginTopLeft) {
    ZCanvas c(40, 30);
    EXPECT_EQ(rgbaAt(c.pixels(), 0, 0), (std::vector<int>{0, 0, 0, 0})) << "starts transparent";
    paint(c);
    ZPixels p = c.pixels();
    ASSERT_EQ(p.width, 40);
    ASSERT_EQ(p.height, 30);
    // Every pixel is checked, so a picture read back upside down fails: its red would be in rows
    // 22 to 27 instead of 2 to 7.
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++)
            ASSERT_EQ(rgbaAt(p, x, y), inRed(x, y) ? (std::vector<int>{255, 0, 0, 255})
                                                   : (std::vector<int>{0, 0, 255, 255}))
                << "canvas pixel " << x << ", " << y;
    EXPECT_EQ(pixelAt(5, 3), (std::vector<int>{0, 0, 0})) << "the window is not drawn on";
}

TEST_F(ZCanvasTest, PutsBackWhatItReplaced) {
    float projection[16], modelview[16], clearWas[4];
    // Starts at -1 so that a query that writes nothing cannot pass for framebuffer 0, the window's
    // own.
    int viewport[4], framebuffer = -1;
    zgl::getFloatv(zgl::PROJECTION_MATRIX, projection);
    zgl::getFloatv(zgl::MODELVIEW_MATRIX, modelview);
    zgl::getFloatv(zgl::COLOR_CLEAR_VALUE, clearWas);
    zgl::getIntegerv(zgl::VIEWPORT, viewport);
    // Made after the state is noted, so a change left behind by the constructor is caught as well
    // as one left by drawing.
    ZCanvas c(40, 30);
    paint(c);
    EXPECT_FALSE(c.drawing());
    float after[16];
    zgl::getFloatv(zgl::PROJECTION_MATRIX, after);
    EXPECT_EQ(std::vector<float>(after, after + 16), std::vector<float>(projection, projection + 16));
    zgl::getFloatv(zgl::MODELVIEW_MATRIX, after);
    EXPECT_EQ(std::vector<float>(after, after + 16), std::vector<float>(modelview, modelview + 16));
    zgl::getFloatv(zgl::COLOR_CLEAR_VALUE, after);
    EXPECT_EQ(std::vector<float>(after, after + 4), std::vector<float>(clearWas, clearWas + 4));
    int v[4];
    zgl::getIntegerv(zgl::VIEWPORT, v);
    EXPECT_EQ(std::vector<int>(v, v + 4), std::vector<int>(viewport, viewport + 4));
    zgl::getIntegerv(zgl::DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer, 0);
    EXPECT_EQ(zgl::getError(), zgl::NO_ERROR);
}

TEST_F(ZCanvasTest, NestsAndRefusesBeginningTwice) {
    ZCanvas outer(40, 30), inner(8, 8);
    ZScopedCanvas into(outer);
    outer.clear(ZColor(0, 1, 0, 1));
    {
        ZScopedCanvas alsoInto(inner);
        // When this scope ends, drawing must return to the outer canvas, not to the window.
        inner.clear(ZColor(1, 1, 1, 1));
    }
    zgl::color4f(1, 1, 1, 1);
    inner.drawAt(30, 20); // back in the outer canvas
    // The refused begin() must leave the canvas begun, since screenPixels() below still has to
    // read it.
    EXPECT_THROW(outer.begin(), std::logic_error);
    ZPixels p = zktoolkit::screenPixels(); // while begun: the canvas
    // The 8 x 8 inner canvas covers x 30 to 37 and y 20 to 27, so this pixel is white, while (10,
    // 10) keeps the outer green.
    EXPECT_EQ(rgbaAt(p, 33, 23), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(rgbaAt(p, 10, 10), (std::vector<int>{0, 255, 0, 255}));
}

TEST_F(ZCanvasTest, DrawsOutLikeAnImageTinted) {
    ZCanvas c(40, 30);
    paint(c);
    // The tint multiplies the canvas's colours, and its alpha blends them over the black window:
    // half of 255 is 127.5, written as 128. Halving red leaves the blue part as it was; halving
    // alpha dims both.
    struct Case {
        ZColor tint;
        std::vector<int> red, blue; // the window's pixels where each shows
    } cases[] = {
        {ZColor(1, 1, 1, 1), {255, 0, 0}, {0, 0, 255}},
        {ZColor(0.5f, 1, 1, 1), {128, 0, 0}, {0, 0, 255}},
        {ZColor(1, 1, 1, 0.5f), {128, 0, 0}, {0, 0, 128}},
    };
    for (const Case& k : cases) {
        zgl::clear(zgl::COLOR_BUFFER_BIT);
        zgl::color4f(k.tint.r, k.tint.g, k.tint.b, k.tint.a);
        c.drawAt(30, 40);
        ZPixels window = zktoolkit::screenPixels();
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++) {
                const bool inside = x >= 30 && x < 70 && y >= 40 && y < 70;
                // Subtracting (30, 40) turns a window pixel into a canvas pixel: (34, 42) is
                // canvas pixel (4, 2), the first red one.
                std::vector<int> want =
                    !inside ? std::vector<int>{0, 0, 0} : inRed(x - 30, y - 40) ? k.red : k.blue;
                std::vector<int> got = rgbaAt(window, x, y);
                // Drops alpha, as the expected values have only three parts.
                got.pop_back();
                // One step of tolerance, as 127.5 may round either way.
                for (int i = 0; i < 3; i++)
                    ASSERT_NEAR(got[i], want[i], 1) << "window pixel " << x << ", " << y;
            }
    }
}

TEST_F(ZCanvasTest, DrawsPartsStretched) {
    ZCanvas c(40, 30);
    paint(c);
    zgl::color4f(1, 1, 1, 1);
    // The red rectangle alone, doubled, at (0, 0).
    c.drawPart(ZRect(4, 2, 14, 8), 0, 0, 20, 12);
    EXPECT_EQ(pixelAt(1, 1), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixelAt(18, 10), (std::vector<int>{255, 0, 0}));
    // The part fills x 0 to 19 and y 0 to 11. This probe and the next lie just past it and must be
    // black: none of the canvas's blue may show.
    EXPECT_EQ(pixelAt(21, 5), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixelAt(5, 13), (std::vector<int>{0, 0, 0}));
}

TEST_F(ZCanvasTest, DrawingAfterReadingShowsTheNewPicture) {
    ZCanvas c(40, 30);
    paint(c);
    zgl::color4f(1, 1, 1, 1);
    c.drawAt(0, 0);
    // Called while the canvas is not begun, after its picture has been drawn once. The second
    // drawAt() must show green where the first showed red, not an earlier copy.
    c.clear(ZColor(0, 1, 0, 1));
    c.drawAt(0, 0);
    EXPECT_EQ(pixelAt(5, 3), (std::vector<int>{0, 255, 0}));
}

TEST_F(ZCanvasTest, SavesAPngWithItsAlpha) {
    TempDir dir("zk-canvas");
    ZCanvas c(40, 30);
    {
        ZScopedCanvas into(c);
        zgl::color4f(1, 0, 0, 1);
        drawRect(4, 2, 10, 6); // on the transparent canvas
    }
    const std::string path = (dir.path() / "canvas.png").string();
    c.save(path);
    Magick::Image saved(path);
    ASSERT_EQ(saved.columns(), 40u);
    ASSERT_EQ(saved.rows(), 30u);
    ZPixels read(40, 30);
    // Writes the image as 8-bit RGBA straight into the vector, which ZPixels(40, 30) must already
    // have sized to 40 x 30 x 4 = 4800 bytes.
    saved.write(0, 0, 40, 30, "RGBA", Magick::CharPixel, read.rgba.data());
    EXPECT_EQ(read.rgba, c.pixels().rgba);
    EXPECT_EQ(rgbaAt(read, 5, 3), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(rgbaAt(read, 20, 20)[3], 0);
    // The folder does not exist; save() has to report that, not create it.
    EXPECT_THROW(c.save((dir.path() / "missing" / "canvas.png").string()), std::runtime_error);
}

TEST_F(ZCanvasTest, ScreenPixelsRoundTripThroughAnImage) {
    zgl::color4f(0.2f, 0.6f, 1, 1);
    drawRect(10, 20, 30, 15);
    ZPixels before = zktoolkit::screenPixels();
    ASSERT_EQ(before.width, kW);
    ASSERT_EQ(before.height, kH);
    // 0.2 and 0.6 of 255 are 51 and 153. Row 19, just above the rectangle, must still be black.
    EXPECT_EQ(rgbaAt(before, 10, 20), (std::vector<int>{51, 153, 255, 255})) << "top row first";
    EXPECT_EQ(rgbaAt(before, 10, 19), (std::vector<int>{0, 0, 0, 255}));
    ZImage image;
    image.updatePixels(before);
    EXPECT_EQ(image.toPixels().rgba, before.rgba);
    // Clears the window first, so that the match below can only come from the image.
    zgl::clear(zgl::COLOR_BUFFER_BIT);
    zgl::color4f(1, 1, 1, 1);
    image.drawAt(0, 0);
    EXPECT_EQ(zktoolkit::screenPixels().rgba, before.rgba);
}

TEST_F(ZCanvasTest, ImagesKeepThePixelsAlpha) {
    ZPixels p(2, 1);
    // An opaque red pixel and a fully transparent green one. The green must survive the round trip
    // although its alpha is 0.
    const uint8_t bytes[] = {255, 0, 0, 255, 0, 255, 0, 0};
    p.rgba.assign(bytes, bytes + 8);
    ZImage image;
    image.updatePixels(p);
    EXPECT_EQ(image.toPixels().rgba, p.rgba);
    zgl::color4f(1, 1, 1, 1);
    image.drawAt(0, 0, 20, 10);
    // Stretched to 20 x 10, each pixel is 10 wide; both probes keep well away from the seam at x =
    // 10.
    EXPECT_EQ(pixelAt(2, 5), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixelAt(18, 5), (std::vector<int>{0, 0, 0})) << "transparent green shows nothing";
}

TEST_F(ZCanvasTest, ImagesRefuseBadPixels) {
    ZPixels wrongBytes(4, 4);
    wrongBytes.rgba.pop_back();
    // In turn: no size at all, no width, 63 bytes where 4 x 4 needs 64, and a side one past 1024.
    // A refused image must be left without a display list.
    const ZPixels cases[] = {ZPixels(), ZPixels(0, 3), wrongBytes, ZPixels(1025, 1)};
    for (const ZPixels& p : cases) {
        ZImage image;
        EXPECT_THROW(image.updatePixels(p), ZImageError) << p.width << "x" << p.height;
        EXPECT_EQ(image.displayList, 0u);
    }
}

TEST_F(ZCanvasTest, RefusesSizesItCannotDraw) {
    int limit = 0;
    zgl::getIntegerv(zgl::MAX_TEXTURE_SIZE, &limit);
    EXPECT_THROW(ZCanvas(0, 10), std::invalid_argument);
    EXPECT_THROW(ZCanvas(10, -1), std::invalid_argument);
    // One past the limit the driver itself reports, so the test holds on any driver. The refusal
    // must come as an exception and leave no zgl error behind.
    EXPECT_THROW(ZCanvas(limit + 1, 1), std::length_error);
    EXPECT_EQ(zgl::getError(), zgl::NO_ERROR);
}

// A white 3 px ring on a black canvas: smooth, its edges are partly
// covered all the way round, no stair steps; of one sample, every pixel is
// black or white.
TEST_F(ZCanvasTest, SmoothCanvasesHaveNoStairSteps) {
    struct Case {
        int samples;
        bool smooth;
    } cases[] = {{0, false}, {4, true}};
    for (const Case& k : cases) {
        ZCanvas c(64, 64, k.samples);
        // Holds for 4 only where the driver offers that many, as larger requests are capped.
        EXPECT_EQ(c.samples(), k.samples);
        {
            ZScopedCanvas into(c);
            c.clear(ZColor(0, 0, 0, 1));
            zgl::color4f(1, 1, 1, 1);
            zktoolkit::drawCircleOutline(32, 32, 20, 3);
            // Reading is allowed in the middle of drawing too; only the size is checked here,
            // 16384 bytes.
            EXPECT_EQ(c.pixels().rgba.size(), 64u * 64 * 4) << "read while begun";
        }
        ZPixels p = c.pixels();
        int partial = 0;
        // Counts the greys, pixels neither black nor white, which on this picture come only from
        // partly covered edges.
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++)
                partial += p.at(x, y)[0] > 0 && p.at(x, y)[0] < 255;
        if (k.smooth)
            // Both edges all the way round: 2 pi (18.5 + 21.5), about 250 pixels.
            EXPECT_GT(partial, 150) << k.samples << " samples";
        else
            EXPECT_EQ(partial, 0) << k.samples << " samples";
        // This pixel spans 20 to 21 from the centre, inside the ring's 18.5 to 21.5, so it is
        // fully covered with or without samples.
        EXPECT_EQ(p.at(52, 32)[0], 255) << "the ring's middle, " << k.samples << " samples";
        // Drawn out, the window shows the resolved picture.
        zgl::clear(zgl::COLOR_BUFFER_BIT);
        zgl::color4f(1, 1, 1, 1);
        c.drawAt(0, 0);
        ZPixels window = zktoolkit::screenPixels();
        int differ = 0;
        // The canvas is opaque and drawn untinted at its own size, so the window may differ from
        // pixels() by rounding only.
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++)
                differ += std::abs(window.at(x, y)[0] - p.at(x, y)[0]) > 1;
        EXPECT_EQ(differ, 0) << k.samples << " samples";
    }
}

TEST_F(ZCanvasTest, SamplesAreCappedAtTheDriversMost) {
    int most = 0;
    zgl::getIntegerv(zgl::MAX_SAMPLES, &most);
    ZCanvas c(8, 8, most + 4);
    EXPECT_EQ(c.samples(), most);
    // A negative count is taken as 0, no multisampling, and not refused as a negative size is.
    EXPECT_EQ(ZCanvas(8, 8, -2).samples(), 0);
}

} // namespace
