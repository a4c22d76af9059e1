// Transforms across a sketch's frames: each frame starts in the frame's
// transform, and pushes a frame leaves open are popped at its end, with one
// line, so they neither add up nor fill the stack.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/ZStyle.h"
#include "gfx/shapes.h"
#include "gfx/transforms.h"
#include "shell/shell.h"
#include "tests/support/GLFixture.h"
#include "tests/support/SketchHooks.h"

using namespace zktoolkit;

namespace {

class SketchTransforms : public GLTest {
  protected:
    void SetUp() override {
        GLTest::SetUp();
        useSize(64, 48);
        resetSketch();
        setStyle(ZStyle());
    }
    void TearDown() override {
        resetSketch();
        setStyle(ZStyle());
        GLTest::TearDown();
    }
    static int depth() {
        int d = 0;
        zgl::getIntegerv(zgl::MODELVIEW_STACK_DEPTH, &d);
        return d;
    }
};

const std::vector<int> kRed = {255, 0, 0}, kBlack = {0, 0, 0};

// Set-up runs in a push and pop of the shell's own before the first frame
// (a sketch's own first frame): pushes it leaves open are put right too.
TEST_F(SketchTransforms, PushesLeftOpenArePoppedAtTheFramesEnd) {
    struct Case {
        const char* name;
        bool inSetup;
        int framesOneDeep; // of 40: the first frame's loop runs inside what set-up left open
    } cases[] = {
        {"two a frame in loop", false, 40},
        {"two in set-up", true, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetShell();
        reshape(64, 48);
        setSetupFrameShown(false);
        setStyle(ZStyle());
        const int start = depth();
        std::vector<int> depthsSeen;
        auto leaveOpen = [] {
            push();
            translate(20, 0);
            push();
            fill(0, 1, 0); // the style goes back to red with the pops
            translate(0, 20);
        };
        sketch().setup = [&] {
            zgl::clearColor(0, 0, 0, 1);
            noStroke();
            fill(1, 0, 0);
            if (c.inSetup) leaveOpen();
        };
        sketch().loop = [&] {
            depthsSeen.push_back(depth());
            rect(0, 0, 8, 8);
            if (!c.inSetup) leaveOpen();
        };
        testing::internal::CaptureStderr();
        for (int k = 0; k < 40; k++)
            _execute_frame();
        std::string said = testing::internal::GetCapturedStderr();
        if (&c == &cases[0]) {
            EXPECT_EQ(said, "vux: 2 push() had no pop() by the end of frame 1; popped there\n");
        } else {
            EXPECT_EQ(said, "") << "said once a program";
        }
        EXPECT_EQ(depth(), start);
        EXPECT_EQ(pushDepth(), 0);
        EXPECT_EQ(std::count(depthsSeen.begin(), depthsSeen.end(), start + 1), c.framesOneDeep)
            << "frames start one push deep";
        EXPECT_EQ(currentStyle().fillColor.g, 0);
        EXPECT_EQ(pixelAt(4, 4), kRed) << "the frame's own transform";
        EXPECT_EQ(pixelAt(24, 4), kBlack) << "no transform kept from the frame before";
        EXPECT_EQ(zgl::getError(), zgl::NO_ERROR);
    }
}

} // namespace
