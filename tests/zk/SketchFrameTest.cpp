// A sketch's frame in the offscreen fixture: its own first frame (or the
// painter's set-up frame), frames that keep the previous picture by either
// way the shell has, and the frame clock offscreen.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "shell/shell.h"
#include "tests/support/GLFixture.h"
#include "tests/support/SketchHooks.h"

using namespace zktoolkit;

namespace {

class SketchFrame : public GLTest {
  protected:
    void SetUp() override {
        GLTest::SetUp();
        useSize(64, 48);
        resetSketch();
    }
    void TearDown() override {
        resetSketch();
        GLTest::TearDown();
    }
};

// An untextured, opaque s x s square at (x, y) in frame pixels.
void square(float x, float y, float s, float r, float g, float b) {
    zgl::disable(zgl::TEXTURE_2D);
    zgl::color4f(r, g, b, 1);
    zgl::begin(zgl::QUADS);
    zgl::vertex2f(x, y);
    zgl::vertex2f(x + s, y);
    zgl::vertex2f(x + s, y + s);
    zgl::vertex2f(x, y + s);
    zgl::end();
    zgl::enable(zgl::TEXTURE_2D);
}

const std::vector<int> kGrey = {128, 128, 128}, kBlue = {0, 0, 255}, kRed = {255, 0, 0};

TEST_F(SketchFrame, TheFirstFrameIsTheSketchsOwnUnlessTheSetupFrameIsShown) {
    struct Case {
        bool setupShown;
        std::vector<int> firstBackground, firstSquare;
        std::vector<int> ticksSeen; // ticks() in each loop of three frames
    } cases[] = {
        {false, kBlue, kRed, {0, 1, 2}},
        {true, kGrey, kGrey, {0, 1}}, // the painter's way: frame 1 only sets up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setupShown ? "set-up frame shown" : "the sketch's own");
        resetShell();
        reshape(64, 48);
        setSetupFrameShown(c.setupShown);
        std::vector<int> ticksSeen;
        sketch().setup = [] { zgl::clearColor(0, 0, 1, 1); };
        sketch().loop = [&] {
            ticksSeen.push_back(ticks());
            square(10, 10, 8, 1, 0, 0);
        };
        _execute_frame();
        EXPECT_EQ(pixelAt(2, 2), c.firstBackground);
        EXPECT_EQ(pixelAt(12, 12), c.firstSquare);
        _execute_frame();
        EXPECT_EQ(pixelAt(2, 2), kBlue); // later frames clear to setup's colour
        EXPECT_EQ(pixelAt(12, 12), kRed);
        _execute_frame();
        EXPECT_EQ(ticksSeen, c.ticksSeen);
    }
}

// Each frame draws one square further right; kept frames show them all,
// the same pixels whether the surface keeps the picture or it is copied
// back as in the window (over a buffer emptied between frames). The first frame, and one after a
// change of size, starts from a cleared picture.
TEST_F(SketchFrame, KeptFramesShowWhatEveryFrameDrew) {
    struct Case {
        const char* name;
        bool keep, byCopy, overlay;
        int squaresShown;
    } cases[] = {
        {"cleared", false, false, false, 1},
        {"kept by the surface", true, false, false, 4},
        {"kept by a copy", true, true, false, 4},
        {"kept with an overlay", true, false, true, 4},
    };
    std::vector<std::vector<uint8_t>> kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetShell();
        reshape(64, 48);
        setSetupFrameShown(false);
        keepPreviousFrame(c.keep);
        keepFrameByCopy(c.byCopy);
        // A window-only drawing, never kept into the next frame.
        if (c.overlay) setFrameOverlay([] { square(50, 30, 6, 0, 1, 0); });
        // Where the picture is copied, the buffer between frames is emptied
        // as a window's swap may leave it: only the copy brings it back.
        if (c.byCopy || c.overlay)
            setFrameStartHook([] {
                float sketchClear[4]; // the sketch's clear colour, put back
                zgl::getFloatv(zgl::COLOR_CLEAR_VALUE, sketchClear);
                zgl::clearColor(1, 1, 0, 1);
                zgl::clear(zgl::COLOR_BUFFER_BIT);
                zgl::clearColor(sketchClear[0], sketchClear[1], sketchClear[2], sketchClear[3]);
            });
        zgl::clearColor(1, 1, 0, 1); // left in the buffer from before: never shown
        zgl::clear(zgl::COLOR_BUFFER_BIT);
        sketch().setup = [] { zgl::clearColor(0, 0, 1, 1); };
        sketch().loop = [] { square(2 + 10.0f * (float)ticks(), 10, 6, 1, 0, 0); };
        for (int k = 0; k < 4; k++)
            _execute_frame();
        int shown = 0;
        for (int k = 0; k < 4; k++)
            shown += pixelAt(4 + 10 * k, 12) == kRed;
        EXPECT_EQ(shown, c.squaresShown);
        EXPECT_EQ(pixelAt(40, 2), kBlue);
        if (c.overlay) {
            setFrameOverlay(nullptr);
            _execute_frame();
            EXPECT_EQ(pixelAt(52, 32), kBlue) << "the overlay was kept";
        } else if (c.keep) {
            kept.push_back(readRGB());
        }
        // Another size: the kept picture does not fit and the frame clears.
        sketch().loop = nullptr;
        setFrameStartHook(nullptr);
        reshape(32, 24);
        _execute_frame();
        EXPECT_EQ(pixelAt(4, 44), kBlue);
        reshape(64, 48);
    }
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(kept[0] == kept[1]) << "the copy differs from the surface's picture";
}

// Offscreen every frame lasts exactly one period of the target rate (or of
// zk_frameRate's delay), so the clock is the same in every run.
TEST_F(SketchFrame, OffscreenTheClockFollowsTheFrameRateExactly) {
    struct Case {
        const char* name;
        void (*set)();
        double period;
    } cases[] = {
        {"the shell's 30 ms delay", [] {}, 0.03},
        {"a target of 25 a second", [] { setTargetFrameRate(25); }, 0.04},
        {"zk_frameRate after a target",
         [] {
             setTargetFrameRate(60);
             zk_frameRate(100);
         },
         0.1},
        {"a target after zk_frameRate",
         [] {
             zk_frameRate(100);
             setTargetFrameRate(50);
         },
         0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetShell();
        reshape(64, 48);
        c.set();
        std::vector<double> deltas, times;
        sketch().loop = [&] {
            deltas.push_back(deltaTime());
            times.push_back(elapsed());
        };
        setSetupFrameShown(false);
        for (int k = 0; k < 5; k++)
            _execute_frame();
        ASSERT_EQ(deltas.size(), 5u);
        for (int k = 0; k < 5; k++) {
            EXPECT_DOUBLE_EQ(deltas[k], c.period) << "frame " << k;
            EXPECT_NEAR(times[k], k * c.period, 1e-12) << "frame " << k;
        }
    }
    for (double bad : {-1.0, 1000.5, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(setTargetFrameRate(bad), std::invalid_argument) << bad;
    EXPECT_NO_THROW(setTargetFrameRate(1000));
    EXPECT_NO_THROW(setTargetFrameRate(0));
    EXPECT_EQ(targetFrameRate(), 0);
    EXPECT_THROW(setWindowedSize(0, 600), std::invalid_argument);
}

} // namespace
