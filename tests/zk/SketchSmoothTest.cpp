// Smooth edges in a sketch's frames: run() draws them with the settings'
// samples (4 unless set), resolved before every read-back: the frames
// written, the screen's pixels read in a frame and the kept frame's copy.
// Each run in a child process of its own, as run() keeps its settings.
#include <gtest/gtest.h>

#include "zgl/zgl.h"
#include <Magick++.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/shapes.h"
#include "shell/pixels.h"
#include "shell/shell.h"
#include "tests/support/PngFile.h"
#include "tests/support/SketchHooks.h"
#include "tests/support/TempDir.h"
#include "toolkit/run.h"

using namespace zktoolkit;

namespace {

const int kW = 96, kH = 64;

// Pixels of an RGB picture (3 bytes each) or RGBA one (4) whose red is
// neither 0 nor 255: a white ring's partly covered edge on black.
int partial(const std::vector<uint8_t>& bytes, int channels) {
    int n = 0;
    for (size_t i = 0; i < bytes.size(); i += channels)
        n += bytes[i] > 0 && bytes[i] < 255;
    return n;
}

// Runs a sketch drawing a white 3 px ring on black in its first frame only
// (the frames keep their picture, copied as in the window) for two frames
// into dir, with the settings' samples; its first frame's own read of the
// screen goes to dir/read.txt as the count of partial pixels.
void runRing(const std::string& dir, const RunSettings& settings) {
    sketch().setup = [] {
        zgl::clearColor(0, 0, 0, 1);
        keepFrameByCopy(true);
    };
    std::string read = dir + "/read.txt";
    sketch().loop = [read] {
        if (ticks() > 0) return;
        zgl::disable(zgl::DEPTH_TEST);
        zgl::color4f(1, 1, 1, 1);
        drawCircleOutline(48, 32, 20, 3);
        std::ofstream(read) << partial(screenPixels().rgba, 4);
    };
    std::string frames = dir + "/frames", size = std::to_string(kW) + "x" + std::to_string(kH);
    std::vector<std::string> args{"sketch", "--frames", frames, "--count", "2", "--size", size};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::exit(run((int)args.size(), argv.data(), settings));
}

TEST(SketchSmooth, ARingIsSmoothByDefaultAndStepsWithoutSamples) {
    struct Case {
        const char* what;
        int samples; // -1: the settings' default
        bool smooth;
    } cases[] = {{"the default", -1, true}, {"4 samples", 4, true}, {"no samples", 0, false}};
    Magick::InitializeMagick(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp("zk-smooth");
        const std::string dir = temp.string();
        RunSettings settings;
        settings.keepPreviousFrame = true;
        if (c.samples >= 0) settings.samples = c.samples;
        EXPECT_EXIT(runRing(dir, settings), ::testing::ExitedWithCode(0), "");
        std::vector<uint8_t> first = pngRGB(dir + "/frames/000001.png");
        std::vector<uint8_t> second = pngRGB(dir + "/frames/000002.png");
        const int n = partial(first, 3);
        if (c.smooth)
            EXPECT_GT(n, 150); // both edges all the way round: about 250 pixels
        else
            EXPECT_EQ(n, 0);
        int read = -1;
        std::ifstream(dir + "/read.txt") >> read;
        EXPECT_EQ(read, n) << "the frame's own read sees the picture written";
        EXPECT_EQ(second, first) << "the kept frame comes back as it was";
    }
}

TEST(SketchSmooth, SamplesOutOfRangeAreRefused) {
    for (int samples : {-1, 65}) {
        RunSettings settings;
        settings.samples = samples;
        EXPECT_EXIT(
            {
                try {
                    runRing("/nonexistent", settings);
                } catch (const std::invalid_argument&) {
                    std::exit(3);
                }
            },
            ::testing::ExitedWithCode(3), "")
            << samples;
    }
}

} // namespace
