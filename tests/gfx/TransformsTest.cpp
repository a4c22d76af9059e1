// The transforms in radians: the same pictures as zgl's own matrix calls,
// their direction on the screen, the matrix mode and style they keep, and
// push()/pop() checked against the stack's depth.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gfx/ZScopedTransform.h"
#include "gfx/ZStyle.h"
#include "gfx/shapes.h"
#include "gfx/transforms.h"
#include "tests/support/GLFixture.h"

namespace {

using namespace zktoolkit;

// Most tests here render through picture(), which clears to black, sets red and runs the drawing
// inside inFrame(), then reads the bytes back. Where a toolkit call has a plain matrix equivalent,
// the same L is drawn both ways and the two pictures must match byte for byte. The push() and
// pop() tests compare the driver's model-view depth with pushDepth(), the toolkit's own count, and
// capture stderr for the one line a misuse may print. Checks of live matrix state sit inside the
// frame's lambda, before the frame ends.
const float kPi = 3.14159265f;

class TransformsTest : public GLTest {
  protected:
    void SetUp() override {
        GLTest::SetUp();
        // The cases that turn the L do so about (160, 120), the middle of this size, which leaves
        // it room: its far corner (60, 10) is only about 61 pixels from the origin.
        useSize(320, 240);
    }
    // The picture of draw on black, in red.
    static std::vector<uint8_t> picture(const std::function<void()>& draw) {
        zgl::clearColor(0, 0, 0, 1);
        zgl::clear(zgl::COLOR_BUFFER_BIT);
        // Set before draw runs, so both pictures of a pair start from the same red.
        zgl::color4f(1, 0, 0, 1);
        inFrame(draw);
        return readRGB();
    }
    // An L, so that a turn or a mirror shows.
    static void shape() { drawPolygon({{0, 0}, {60, 0}, {60, 10}, {10, 10}, {10, 30}, {0, 30}}); }
    // The depth as the driver counts it, independent of pushDepth().
    static int depth() {
        int d = 0;
        zgl::getIntegerv(zgl::MODELVIEW_STACK_DEPTH, &d);
        return d;
    }
};

TEST_F(TransformsTest, DrawAsZglsOwnMatrixCalls) {
    // rotate() takes radians and rotatef() degrees: 0.7 radians is about 40.1 degrees.
    const float deg = 180 / kPi;
    struct Case {
        const char* name;
        std::function<void()> toolkit, zglCalls;
    } cases[] = {
        {"translate", [] { translate(100, 50); }, [] { zgl::translatef(100, 50, 0); }},
        {"rotate",
         [] {
             translate(160, 120);
             rotate(0.7f);
         },
         [=] {
             zgl::translatef(160, 120, 0);
             zgl::rotatef(0.7f * deg, 0, 0, 1);
         }},
        {"rotate backwards",
         [] {
             translate(160, 120);
             rotate(-2.5f);
         },
         [=] {
             zgl::translatef(160, 120, 0);
             zgl::rotatef(-2.5f * deg, 0, 0, 1);
         }},
        {"scale",
         [] {
             translate(20, 20);
             scale(2.5f);
         },
         [] {
             zgl::translatef(20, 20, 0);
             zgl::scalef(2.5f, 2.5f, 1);
         }},
        {"scale mirrored",
         [] {
             translate(200, 100);
             scale(-1.5f, 2);
         },
         [] {
             zgl::translatef(200, 100, 0);
             zgl::scalef(-1.5f, 2, 1);
         }},
        {"all three",
         [] {
             translate(160, 120);
             rotate(1);
             scale(1.5f, 0.5f);
             // Each call acts in the axes left by those before it, so this move is scaled first,
             // to (-30, 2.5), and then turned by one radian. A toolkit call that multiplied on the
             // other side would put the L elsewhere.
             translate(-20, 5);
         },
         [=] {
             zgl::translatef(160, 120, 0);
             zgl::rotatef(deg, 0, 0, 1);
             zgl::scalef(1.5f, 0.5f, 1);
             zgl::translatef(-20, 5, 0);
         }},
        {"push and pop leave it as it was",
         [] {
             translate(30, 40);
             push();
             rotate(1);
             scale(3);
             pop();
         },
         [] { zgl::translatef(30, 40, 0); }},
        {"resetMatrix undoes the frame's changes",
         [] {
             // The expected picture moves by (7, 9) from the matrix the frame began with, so
             // nothing of the first move or turn may remain.
             translate(300, 5);
             rotate(2);
             resetMatrix();
             translate(7, 9);
         },
         [] { zgl::translatef(7, 9, 0); }},
        {"a scoped transform",
         [] {
             translate(50, 60);
             {
                 // Its destructor runs at the inner brace, before shape() draws, so the L must
                 // stand unturned at (50, 60).
                 ZScopedTransform t;
                 translate(90, 0);
                 rotate(3);
             }
         },
         [] { zgl::translatef(50, 60, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> expected = picture([&] {
            c.zglCalls();
            shape();
        });
        std::vector<uint8_t> got = picture([&] {
            c.toolkit();
            shape();
        });
        // Two black pictures would be equal too, so some byte must be 255, the red of a drawn
        // pixel, before the comparison means anything.
        ASSERT_NE(std::count(expected.begin(), expected.end(), 255), 0) << "the L is in the frame";
        EXPECT_TRUE(got == expected);
        EXPECT_EQ(pushDepth(), 0);
    }
}

// rotate turns +x towards +y: clockwise on the screen, as the shapes'
// angles do; and each call changes the model-view in whatever mode.
TEST_F(TransformsTest, TurnClockwiseOnTheModelViewWhateverTheMode) {
    std::vector<uint8_t> got = picture([] {
        // With the projection as the current mode, translate() and rotate() have to reach the
        // model-view and then put this mode back.
        zgl::matrixMode(zgl::PROJECTION);
        translate(100, 100);
        rotate(kPi / 2);
        int mode = 0;
        zgl::getIntegerv(zgl::MATRIX_MODE, &mode);
        EXPECT_EQ(mode, (int)zgl::PROJECTION);
        zgl::matrixMode(zgl::MODELVIEW);
        drawRect(40, -5, 20, 10); // along +x, turned to +y: below the centre
    });
    (void)got;
    // A quarter turn takes (x, y) to (-y, x), so the rectangle covers x 95 to 105 and y 140 to
    // 160. The other two probes are where it would show with no turn, (150, 100), or with a turn
    // the other way, (100, 50).
    EXPECT_EQ(pixelAt(100, 150), std::vector<int>({255, 0, 0})) << "below the centre";
    EXPECT_EQ(pixelAt(150, 100), std::vector<int>({0, 0, 0})) << "right of the centre";
    EXPECT_EQ(pixelAt(100, 50), std::vector<int>({0, 0, 0})) << "above the centre";
}

TEST_F(TransformsTest, PopPutsBackTheStyleKeptByItsPush) {
    // Starts from the default style, whose stroke and white fill the last pop() must bring back.
    setStyle(ZStyle());
    push();
    fill(1, 0, 0);
    noStroke();
    push();
    strokeWeight(5);
    pop();
    // The inner pop() undoes only the weight of 5; the missing stroke was set before the inner
    // push() and stays until the outer pop().
    EXPECT_FALSE(currentStyle().stroked);
    EXPECT_EQ(currentStyle().weight, 1);
    pop();
    EXPECT_TRUE(currentStyle().stroked);
    EXPECT_EQ(currentStyle().fillColor.g, 1);
}

TEST_F(TransformsTest, AnUnbalancedPopIsIgnoredWithOneLine) {
    inFrame([] {
        const int before = depth();
        testing::internal::CaptureStderr();
        pop();
        pop();
        // A balanced pair between the surplus pops must not make the message appear again: three
        // pops go unmatched, yet the whole captured text is one line.
        push();
        pop();
        pop();
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "vux: pop() without a push() before it is ignored\n");
        EXPECT_EQ(depth(), before);
    });
    EXPECT_EQ(zgl::getError(), zgl::NO_ERROR);
}

// Pushing past the stack's room is refused, keeping places for the
// toolkit's own pushes; the pops that match refused pushes pop nothing.
TEST_F(TransformsTest, PushesPastTheStacksRoomAreIgnoredWithOneLine) {
    int most = 0;
    zgl::getIntegerv(zgl::MAX_MODELVIEW_STACK_DEPTH, &most);
    ASSERT_GE(most, 32);
    std::vector<uint8_t> expected = picture([] {
        translate(40, 40);
        shape();
    });
    std::vector<uint8_t> got = picture([&] {
        const int before = depth();
        translate(40, 40);
        testing::internal::CaptureStderr();
        // More than any stack of this size can hold. With a room of 32 that is 42 pushes, of which
        // at most 27 can succeed, as the stack starts with at least one matrix and four places
        // stay free.
        const int pushes = most + 10;
        for (int k = 0; k < pushes; k++) {
            push();
            // Gives the levels different matrices, so that ending on the wrong one would shift the
            // L drawn after the pops.
            translate(1, 0);
        }
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("vux: push() "), std::string::npos) << said;
        EXPECT_NE(said.find(" deep is ignored: the matrix stack is full"), std::string::npos);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_LE(depth() + 4, most) << "room kept for the toolkit's own pushes";
        // Only pushes that were carried out count; refused ones are left out of pushDepth().
        EXPECT_EQ(pushDepth(), depth() - before);
        for (int k = 0; k < pushes; k++)
            pop();
        EXPECT_EQ(depth(), before);
        EXPECT_EQ(pushDepth(), 0);
        shape();
    });
    EXPECT_TRUE(got == expected);
    EXPECT_EQ(zgl::getError(), zgl::NO_ERROR);
}

} // namespace
