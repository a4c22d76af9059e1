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

TEST_F(SketchTransforms, PushesLeftOpenArePoppedAtTheFramesEnd) {
    resetShell();
    reshape(64, 48);
    setSetupFrameShown(false);
    const int start = depth();
    std::vector<int> depthsSeen;
    sketch().setup = [] { zgl::clearColor(0, 0, 0, 1); };
    sketch().loop = [&] {
        depthsSeen.push_back(depth());
        noStroke();
        fill(1, 0, 0);
        rect(0, 0, 8, 8);
        push();
        translate(20, 0);
        push();
        fill(0, 1, 0); // the style goes back to red with the pops
        translate(0, 20);
    };
    testing::internal::CaptureStderr();
    for (int k = 0; k < 40; k++)
        _execute_frame();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "vux: 2 push() had no pop() by the end of frame 0; popped there\n");
    EXPECT_EQ(depth(), start);
    EXPECT_EQ(pushDepth(), 0);
    EXPECT_EQ(std::count(depthsSeen.begin(), depthsSeen.end(), start + 1), 40)
        << "every frame starts one push deep";
    EXPECT_EQ(currentStyle().fillColor.g, 0);
    EXPECT_EQ(pixelAt(4, 4), kRed) << "the frame's own transform";
    EXPECT_EQ(pixelAt(24, 4), kBlack) << "no transform kept from the frame before";
    EXPECT_EQ(zgl::getError(), zgl::NO_ERROR);
}

} // namespace
