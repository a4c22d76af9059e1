// The shapes drawn: where their pixels land in the current colour and
// matrix, whatever texturing and client arrays the caller left on, and that
// translucent shapes cover each pixel once.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "gfx/shapes.h"
#include "tests/support/GLFixture.h"

namespace {

using namespace zktoolkit;

const std::vector<int> kRed = {255, 0, 0}, kBlack = {0, 0, 0};

// The tests draw into the fixture's frame and read pixels back: one probes chosen points, the
// other gathers the channel values of the whole frame.
class ShapesTest : public GLTest {
  protected:
    static void clearBlack() {
        zgl::clearColor(0, 0, 0, 1);
        zgl::clear(zgl::COLOR_BUFFER_BIT);
    }
};

TEST_F(ShapesTest, DrawInTheCurrentColourAndMatrixUntextured) {
    clearBlack();
    // What a sketch may leave on: the shell's texturing with a green
    // texture bound, and a colour array of green.
    unsigned texture = 0;
    const unsigned char green[4 * 3] = {0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0};
    zgl::genTextures(1, &texture);
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    // The default minifying filter needs mipmaps; with only level 0 uploaded the texture would be
    // incomplete and its green could not show up in a shape.
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::NEAREST);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::NEAREST);
    zgl::texImage2D(zgl::TEXTURE_2D, 0, zgl::RGB, 2, 2, 0, zgl::RGB, zgl::UNSIGNED_BYTE, green);
    // Texturing has to be on already, or the probes would say nothing about shapes ignoring it.
    ASSERT_TRUE(zgl::isEnabled(zgl::TEXTURE_2D));
    // Room for 4096 vertices of four floats, so a shape that wrongly read the array would find
    // green there.
    std::vector<float> greens(4 * 4096);
    for (size_t i = 1; i < greens.size(); i += 2)
        greens[i] = 1; // g and a of every entry
    zgl::enableClientState(zgl::COLOR_ARRAY);
    zgl::colorPointer(4, zgl::FLOAT, 0, greens.data());

    // Red exposes both leaks: multiplied by the green texture it turns black, and the array would
    // replace it with green.
    zgl::color4f(1, 0, 0, 1);
    inFrame([] {
        drawCircle(200, 200, 50);
        // The corner's arc is centred on (430, 130). The probe at (403, 103) is about 38 away,
        // beyond the radius of 30, so a square corner would paint it.
        drawRoundedRect(400, 100, 200, 100, 30);
        // Width 10 covers y from 395 to 405, hence the probes at 396 and 403 inside, 392 and 407
        // outside. The ends are flat: x = 97 stays black.
        drawLine(ZPoint(100, 400), ZPoint(300, 400), 10);
        drawPolygon({{700, 100}, {800, 100}, {800, 150}, {750, 150}, {750, 200}, {700, 200}});
        zgl::pushMatrix();
        zgl::translatef(0, 400, 0);
        // The stroke straddles the radius, covering distances 47 to 53 from the centre, so the
        // probes at 45 and 55 are black.
        drawCircleOutline(200, 200, 50, 6); // lands round (200, 600)
        zgl::popMatrix();
    });

    struct Probe {
        const char* what;
        int x, y;
        const std::vector<int>& rgb;
    } probes[] = {
        {"circle: centre", 200, 200, kRed},
        {"circle: inside its right edge", 245, 200, kRed},
        {"circle: inside its top", 200, 154, kRed},
        {"circle: outside its right edge", 253, 200, kBlack},
        {"circle: outside, diagonally", 240, 240, kBlack},
        {"rounded rect: middle", 500, 150, kRed},
        {"rounded rect: left edge", 402, 150, kRed},
        {"rounded rect: top edge at a corner's start", 430, 102, kRed},
        {"rounded rect: the rounded-off corner", 403, 103, kBlack},
        {"line: above its middle", 200, 396, kRed},
        {"line: below its middle", 200, 403, kRed},
        {"line: over its width", 200, 392, kBlack},
        {"line: under its width", 200, 407, kBlack},
        {"line: before its start", 97, 400, kBlack},
        {"line: after its start", 102, 400, kRed},
        {"L polygon: its foot", 725, 175, kRed},
        {"L polygon: its top", 775, 125, kRed},
        {"L polygon: the notch", 775, 175, kBlack},
        {"outline: on the ring", 250, 600, kRed},
        {"outline: inside the ring", 200, 600, kBlack},
        {"outline: inner side", 245, 600, kBlack},
        {"outline: outer side", 255, 600, kBlack},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(pixelAt(p.x, p.y), p.rgb) << p.what << " (" << p.x << ", " << p.y << ")";

    // The caller's state is as it was.
    EXPECT_TRUE(zgl::isEnabled(zgl::TEXTURE_2D));
    EXPECT_TRUE(zgl::isEnabled(zgl::COLOR_ARRAY));
    int bound = 0;
    zgl::getIntegerv(zgl::TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ((unsigned)bound, texture);
    float color[4];
    zgl::getFloatv(zgl::CURRENT_COLOR, color);
    EXPECT_EQ(std::vector<float>(color, color + 4), std::vector<float>({1, 0, 0, 1}));
    zgl::disableClientState(zgl::COLOR_ARRAY);
    // The pointer must not outlive greens, which is freed when the test returns.
    zgl::colorPointer(4, zgl::FLOAT, 0, nullptr);
    zgl::deleteTextures(1, &texture);
}

// Half-transparent white on black: a pixel covered twice (triangles that
// overlap, or a line's corners drawn over each other) would be brighter.
TEST_F(ShapesTest, TranslucentShapesCoverEachPixelOnce) {
    struct Case {
        const char* name;
        std::function<void()> draw;
    } cases[] = {
        {"drawCircle", [] { drawCircle(300, 300, 120); }},
        {"drawEllipseOutline", [] { drawEllipseOutline(300, 300, 200, 90, 9); }},
        {"drawArc", [] { drawArc(300, 300, 150, 150, 0.3f, 4.5f); }},
        {"drawRoundedRectOutline", [] { drawRoundedRectOutline(100, 100, 400, 300, 40, 12); }},
        {"drawRegularPolygonOutline", [] { drawRegularPolygonOutline(300, 300, 150, 5, 0, 20); }},
        {"drawPolyline",
         [] {
             // The path doubles back sharply at its two inner points, where separately drawn
             // segments would overlap.
             drawPolyline({{100, 100}, {500, 120}, {150, 400}, {480, 450}}, 15);
         }},
        {"drawPolygon, a star",
         [] {
             std::vector<ZPoint> star;
             for (int k = 0; k < 5; k++) {
                 // Steps of 144 degrees from the top visit every second corner of a pentagon, so
                 // the edges cross and the outline winds twice round the middle.
                 double a = -1.5707963 + k * 4 * 3.14159265 / 5;
                 star.push_back(
                     ZPoint(300 + 200 * (float)std::cos(a), 300 + 200 * (float)std::sin(a)));
             }
             drawPolygon(star);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pixels of the previous shape would otherwise be blended over and add levels.
        clearBlack();
        zgl::enable(zgl::BLEND);
        zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
        zgl::color4f(1, 1, 1, 0.5f);
        inFrame(c.draw);
        std::set<int> levels;
        // White on black gives a pixel three equal channels, so pooling all channels adds no
        // levels of its own.
        for (uint8_t v : readRGB())
            levels.insert(v);
        // One covering gives 0.5 * 255, about 128; a second would give 0.75 * 255, about 191, and
        // make a third level. A shape that drew nothing leaves one level and fails too.
        EXPECT_EQ(levels.size(), 2u)
            << "levels from " << *levels.begin() << " to " << *levels.rbegin();
        EXPECT_EQ(*levels.begin(), 0);
        EXPECT_NEAR(*levels.rbegin(), 128, 1);
    }
}

} // namespace
