// The blend modes: what each makes of a colour drawn over the frame's, that
// consecutive draws in different modes each keep their own (gles3 sends
// draws in batches), and the scoped guard putting any blending back.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "draw/ZBlend.h"
#include "draw/ZScopedBlend.h"
#include "tests/support/GLFixture.h"

namespace {

using namespace zktoolkit;

struct RGBA {
    float r, g, b, a;
};

// The frame is 64 by 48 pixels and the positions the tests use lie inside it. A square at (8, 8)
// covers pixels 8 to 23 both ways, so the sample at (16, 16) is well away from its edges.
class BlendTest : public GLTest {
  protected:
    void SetUp() override {
        GLTest::SetUp();
        useSize(64, 48);
    }
    // An untextured square at (x, y) in frame pixels, 16 a side.
    static void square(int x, int y, RGBA c) {
        // With texturing on, a bound texture could change the colour; with it off, the blend
        // receives the colour given. It is left off afterwards.
        zgl::disable(zgl::TEXTURE_2D);
        zgl::color4f(c.r, c.g, c.b, c.a);
        zgl::begin(zgl::QUADS);
        zgl::vertex2f((float)x, (float)y);
        zgl::vertex2f((float)x + 16, (float)y);
        zgl::vertex2f((float)x + 16, (float)y + 16);
        zgl::vertex2f((float)x, (float)y + 16);
        zgl::end();
    }
    // Whether the pixel is within 1 of rgb in each channel (rounding).
    static ::testing::AssertionResult near(std::vector<int> got, std::vector<int> rgb) {
        // Alpha is not compared, and got must hold at least three values. The margin covers halves
        // such as 0.7 * 255 = 178.5, which may be stored as 178 or 179.
        for (int k = 0; k < 3; k++)
            if (std::abs(got[k] - rgb[k]) > 1)
                return ::testing::AssertionFailure()
                       << "(" << got[0] << ", " << got[1] << ", " << got[2] << ") wanted ("
                       << rgb[0] << ", " << rgb[1] << ", " << rgb[2] << ")";
        return ::testing::AssertionSuccess();
    }
};

// One draw over a filled frame: colours go in as 0 to 1, wanted is in bytes. Alpha, half: red 1 *
// 0.5 + 0.2 * 0.5 = 0.6, or 153. Add, half: green 0.4 + 0.5 * 0.5 = 0.65, or 166. Screen: red 1 -
// (1 - 0.2) * (1 - 0.5) = 0.6, or 153.
struct Case {
    const char* name;
    ZBlend mode;
    RGBA frame, drawn;
    std::vector<int> wanted;
};

// Frame (0.2, 0.4, 0.8) is (51, 102, 204).
const Case kCases[] = {
    {"Alpha, half", ZBlend::Alpha, {0.2f, 0.4f, 0.8f, 1}, {1, 0, 0, 0.5f}, {153, 51, 102}},
    {"Add, half", ZBlend::Add, {0.2f, 0.4f, 0.8f, 1}, {1, 0.5f, 0, 0.5f}, {179, 166, 204}},
    {"Add, to white", ZBlend::Add, {0.2f, 0.4f, 0.8f, 1}, {1, 1, 1, 1}, {255, 255, 255}},
    {"Multiply", ZBlend::Multiply, {0.2f, 0.4f, 0.8f, 1}, {0.5f, 1, 0.25f, 1}, {26, 102, 51}},
    {"Multiply ignores alpha",
     ZBlend::Multiply,
     {0.2f, 0.4f, 0.8f, 1},
     {0.5f, 1, 0.25f, 0},
     {26, 102, 51}},
    {"Screen", ZBlend::Screen, {0.2f, 0.4f, 0.8f, 1}, {0.5f, 0, 1, 1}, {153, 102, 255}},
    {"Screen with black", ZBlend::Screen, {0.2f, 0.4f, 0.8f, 1}, {0, 0, 0, 1}, {51, 102, 204}},
    {"Replace, alpha too",
     ZBlend::Replace,
     {0.2f, 0.4f, 0.8f, 1},
     {1, 0.5f, 0, 0.2f},
     {255, 128, 0}},
};

TEST_F(BlendTest, EachModeMixesItsWay) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Refilled for every case, or the square left by the case before would be mixed in.
        fillRect(0, 0, 64, 48, c.frame.r, c.frame.g, c.frame.b);
        inFrame([&] {
            blendMode(c.mode);
            square(8, 8, c.drawn);
        });
        EXPECT_TRUE(near(pixelAt(16, 16), c.wanted));
        EXPECT_EQ(currentBlendMode(), c.mode);
    }
}

// Every mode in turn over the same square, in one frame with nothing else
// between them: each draw keeps the mode it was drawn in.
TEST_F(BlendTest, ConsecutiveDrawsKeepTheirOwnModes) {
    fillRect(0, 0, 64, 48, 0.2f, 0.4f, 0.8f);
    inFrame([] {
        // Each step builds on the result before, so a draw made in a neighbour's mode shifts the
        // final colour. Green goes from 102 to 51, then + 51 to 102, is unchanged by a screen with
        // 0, and is halved to 51.
        blendMode(ZBlend::Multiply);
        square(8, 8, {0.5f, 0.5f, 0.5f, 1}); // (26, 51, 102)
        blendMode(ZBlend::Add);
        square(8, 8, {0.4f, 0.4f, 0.4f, 0.5f}); // + 51: (77, 102, 153)
        blendMode(ZBlend::Screen);
        square(8, 8, {0.5f, 0, 0, 1}); // (166, 102, 153)
        blendMode(ZBlend::Alpha);
        square(8, 8, {0, 0, 1, 0.5f}); // (83, 51, 204)
        blendMode(ZBlend::Replace);
        // Alpha 0 would leave nothing to see in Alpha mode; solid green shows that Replace takes
        // the colour unscaled.
        square(40, 8, {0, 1, 0, 0}); // beside, green
    });
    EXPECT_TRUE(near(pixelAt(16, 16), {83, 51, 204}));
    EXPECT_TRUE(near(pixelAt(48, 16), {0, 255, 0}));
    EXPECT_TRUE(near(pixelAt(32, 40), {51, 102, 204})) << "outside the squares";
}

TEST_F(BlendTest, TheScopedGuardPutsTheBlendingBack) {
    // The switch and the two factors are set separately, so each has to come back by itself, the
    // factors even while blending is off. The second row's pair matches no ZBlend mode, so a guard
    // that remembered only a mode would fail.
    struct Before {
        const char* name;
        bool on;
        zgl::Enum src, dst;
    } befores[] = {
        {"on, by alpha", true, zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA},
        {"on, factors of no mode's", true, zgl::ONE_MINUS_DST_ALPHA, zgl::SRC_COLOR},
        {"off", false, zgl::ONE, zgl::ZERO},
    };
    for (const Before& b : befores)
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(b.name) + ", then " + c.name);
            zgl::blendFunc(b.src, b.dst);
            if (b.on)
                zgl::enable(zgl::BLEND);
            else
                zgl::disable(zgl::BLEND);
            {
                // The inner block ends the guard's life before the queries below, which would
                // otherwise read the state of c.mode.
                ZScopedBlend scoped(c.mode);
                EXPECT_EQ(currentBlendMode(), c.mode);
            }
            int src = 0, dst = 0;
            zgl::getIntegerv(zgl::BLEND_SRC, &src);
            zgl::getIntegerv(zgl::BLEND_DST, &dst);
            EXPECT_EQ(zgl::isEnabled(zgl::BLEND), b.on);
            EXPECT_EQ(src, (int)b.src);
            EXPECT_EQ(dst, (int)b.dst);
        }
    EXPECT_EQ(zgl::getError(), zgl::NO_ERROR);
}

} // namespace
