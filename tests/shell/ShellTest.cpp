/*
 * Checks the shell from its argument parsing and global accessors to the frames it runs. The plain
 * tests touch only process-wide state, while the GLTest ones first choose a window size with
 * useSize and then read GL state or single pixels back. Frame tests drive _execute_frame by hand,
 * so how often it has been called decides what ticks(), instance and the canvas should show.
 * Because that state is global, some tests put values back before they end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "zgl/zgl.h"

#include "app/Global.h"
#include "shell/ZOffscreenContext.h"
#include "tests/support/GLFixture.h"
#include "toolkit/zktoolkit.h"

namespace {

using zktoolkit::ticks;

// A lower-case g anywhere in argv[1] is enough, so "big" counts as well as "-fg", while "G" and a
// g in argv[2] do not.
TEST(Shell, GameModeIsAskedForByAgInTheFirstArgumentOnly) {
    struct Case {
        std::vector<const char*> args;
        bool game;
    } cases[] = {
        {{"vux"}, false},       {{"vux", "-fg"}, true},     {{"vux", "go"}, true},
        {{"vux", "x"}, false},  {{"vux", "x", "g"}, false}, {{"vux", "G"}, false},
        {{"vux", "big"}, true},
    };
    for (auto& c : cases) {
        // The vector has no terminating null pointer as main's argv does, so argc is the only
        // bound on what may be read.
        std::vector<char*> argv;
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(zktoolkit::gameModeRequested((int)argv.size(), argv.data()), c.game)
            << (argv.size() > 1 ? argv[1] : "(none)");
    }
}

// 0.5 and 7 are exact in binary, so plain equality is enough for the floats. resetState brings the
// frame rate back from 100 to 30.
TEST(Shell, AccessorsReadAndWriteTheirGlobals) {
    zktoolkit::setFriction(0.5f);
    EXPECT_EQ(zktoolkit::friction(), 0.5f);
    zktoolkit::setFrequencyRange(7);
    EXPECT_EQ(zktoolkit::frequencyRange(), 7.0f);
    zktoolkit::zk_frameRate(100);
    EXPECT_EQ(zktoolkit::frameRate, 100u);
    zktoolkit::resetState();
    EXPECT_EQ(zktoolkit::frameRate, 30u);
}

TEST_F(GLTest, ReshapeSetsSizeAndAPixelExactFrame) {
    useSize(320, 200);
    EXPECT_EQ(zktoolkit::width(), 320);
    EXPECT_EQ(zktoolkit::height(), 200);
    int vp[4];
    zgl::getIntegerv(zgl::VIEWPORT, vp);
    EXPECT_EQ(vp[2], 320);
    EXPECT_EQ(vp[3], 200);
}

// Draws unit squares at the frame's corners inside the frame transform.
TEST_F(GLTest, FrameTransformMakesOneUnitOnePixelFromTheTopLeft) {
    useSize(320, 200);
    zgl::clearColor(0, 0, 0, 0);
    zgl::clear(zgl::COLOR_BUFFER_BIT);
    zgl::pushMatrix();
    float w = (float)zktoolkit::width();
    // At 320x200 this moves the origin by (-160, 100, -100) and the scale then flips y, so frame
    // point (319, 199) lands at x 159, y -99. Halving as floating point keeps the half pixel of an
    // odd size.
    zgl::translatef(-w / 2, (float)(zktoolkit::height() / 2.0), (float)(-zktoolkit::height() / 2.0));
    zgl::scalef(1, -1, 1);
    zgl::color3f(1, 1, 1);
    zgl::rectf(0, 0, 1, 1);
    zgl::rectf(319, 199, 320, 200);
    zgl::color3f(1, 0, 0);
    zgl::rectf(100, 50, 101, 51);
    zgl::popMatrix();
    zgl::finish();
    EXPECT_EQ(pixelAt(0, 0), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(pixelAt(319, 199), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(pixelAt(100, 50), (std::vector<int>{255, 0, 0}));
    // Black neighbours show that each unit square covers exactly one pixel and does not spill to
    // the right or downwards.
    EXPECT_EQ(pixelAt(1, 1), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixelAt(101, 50), (std::vector<int>{0, 0, 0}));
}

// The first call does the setup and clears firstLoop without counting a tick; the second runs the
// loop and brings ticks() to 1.
TEST_F(GLTest, FirstFrameSetsUpAndLaterFramesLoopAndCount) {
    useSize(320, 200);
    EXPECT_EQ(instance, nullptr);
    _execute_frame();
    ASSERT_NE(instance, nullptr); // setup made the painter
    EXPECT_EQ(ticks(), 0);        // the first frame runs no loop
    EXPECT_EQ(zktoolkit::firstLoop, 0);
    int src, dst;
    zgl::getIntegerv(zgl::BLEND_SRC, &src);
    zgl::getIntegerv(zgl::BLEND_DST, &dst);
    EXPECT_EQ(src, zgl::SRC_ALPHA);
    EXPECT_EQ(dst, zgl::ONE_MINUS_SRC_ALPHA);
    Global* painter = instance;
    _execute_frame();
    EXPECT_EQ(ticks(), 1);
    EXPECT_EQ(instance, painter); // made once
    // The matrix stack is balanced every frame.
    int depth;
    zgl::getIntegerv(zgl::MODELVIEW_STACK_DEPTH, &depth);
    // 1 is the depth of a stack with nothing pushed, so a push left without its pop would show
    // here as 2 or more.
    EXPECT_EQ(depth, 1);
}

TEST_F(GLTest, TheFirstTwoFramesAreGreyThenTheCanvasIsBlack) {
    useSize(160, 120);
    _execute_frame();
    EXPECT_EQ(pixelAt(80, 60), (std::vector<int>{128, 128, 128}));
    _execute_frame();
    EXPECT_EQ(pixelAt(80, 60), (std::vector<int>{128, 128, 128}));
    _execute_frame();
    EXPECT_EQ(pixelAt(80, 60), (std::vector<int>{0, 0, 0}));
}

TEST_F(GLTest, InitialGLState) {
    EXPECT_TRUE(zgl::isEnabled(zgl::TEXTURE_2D));
    EXPECT_TRUE(zgl::isEnabled(zgl::BLEND));
    EXPECT_TRUE(zgl::isEnabled(zgl::DEPTH_TEST));
    EXPECT_FALSE(zgl::isEnabled(zgl::DITHER));
    int func, bits;
    zgl::getIntegerv(zgl::DEPTH_FUNC, &func);
    EXPECT_EQ(func, zgl::LEQUAL);
    // No depth buffer, as in the window: the depth test passes everything.
    zgl::getIntegerv(zgl::DEPTH_BITS, &bits);
    EXPECT_EQ(bits, 0);
}

// The second toggle also leaves the flag at 0, as the test found it.
TEST_F(GLTest, FullScreenToggleFlipsTheFlag) {
    EXPECT_EQ(zktoolkit::fullscreenmode, 0);
    toggleFullScreen();
    EXPECT_EQ(zktoolkit::fullscreenmode, 1);
    toggleFullScreen();
    EXPECT_EQ(zktoolkit::fullscreenmode, 0);
}

// A size over what the driver paints offscreen (a side over its largest
// texture, renderbuffer or viewport) is refused as too large before any
// frame, and the next context of a size it takes is made as ever.
TEST_F(GLTest, AnOffscreenSizeOverTheDriversLimitsIsRefusedAsTooLarge) {
    releaseContext(); // a refused one leaves no context current
    struct Case {
        int w, h;
    } cases[] = {{16385, 16}, {16, 16385}, {1 << 20, 1}};
    // Each case breaks the limit on one side only. The last has just 1,048,576 pixels, fewer than
    // a 1440x900 window, so a check of the area alone would not catch it.
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        try {
            ZOffscreenContext context(c.w, c.h);
            ADD_FAILURE() << size << " was made";
        } catch (const std::length_error& e) {
            // rfind with position 0 can match only at the start, so a result of 0 means the
            // message begins with this text. The limit that follows depends on the driver and is
            // not compared.
            EXPECT_EQ(std::string(e.what()).rfind(size + " is larger than this driver paints "
                                                         "offscreen (at most ",
                                                  0),
                      0u)
                << e.what();
        }
    }
    EXPECT_NO_THROW(useSize(64, 48));
    resetShell();
}

} // namespace
