// run() for a sketch, each run in a child process of its own (run() makes
// its own GL context and keeps its settings for the process): --frames
// starts with the sketch's own first frame at the sketch's default size, the
// clock follows the frame rate the settings ask for, a recording made while
// the sketch observes input still has every event, --count paints a replay
// past its end, and the backend is the sketch's default unless ZK_RENDERER
// names one.
#include <gtest/gtest.h>

#include "zgl/zgl.h"
#include <Magick++.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/ZInputEvent.h"
#include "shell/input.h"
#include "shell/shell.h"
#include "tests/support/PngFile.h"
#include "tests/support/SketchHooks.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFile.h"
#include "toolkit/run.h"

using namespace zktoolkit;

namespace {

// Runs run() with args in a child that exits with its status.
void runSketch(std::vector<std::string> args, const RunSettings& settings = RunSettings()) {
    args.insert(args.begin(), "sketch");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::exit(run((int)args.size(), argv.data(), settings));
}

TEST(SketchRun, FramesStartWithTheSketchsFirstFrameAtItsDefaultSize) {
    TempDir temp("zk-sketch-frames");
    const std::string dir = temp.string() + "/out";
    EXPECT_EXIT(
        {
            sketch().setup = [] { zgl::clearColor(0, 0, 1, 1); };
            sketch().loop = [] {
                zgl::disable(zgl::TEXTURE_2D);
                zgl::color4f(1, 0, 0, 1);
                zgl::rectf(0, 0, 100, 100); // the top-left corner, red
            };
            runSketch({"--frames", dir, "--count", "2"});
        },
        ::testing::ExitedWithCode(0), "");
    Magick::InitializeMagick(nullptr);
    int w = 0, h = 0;
    std::vector<uint8_t> first = pngRGB(dir + "/000001.png", &w, &h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 600);
    auto at = [&](int x, int y) {
        const uint8_t* p = &first[((size_t)(h - 1 - y) * w + x) * 3];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(10, 10), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(at(500, 300), (std::vector<int>{0, 0, 255}));
}

// deltaTime() offscreen is one period of the settings' frame rate, whatever
// the machine's speed; written by the sketch into a file the test reads.
TEST(SketchRun, OffscreenTheClockFollowsTheSettingsFrameRate) {
    struct Case {
        double frameRate;
        const char* expected; // deltaTime, elapsed of three frames
    } cases[] = {
        {30, "0.033333 0.000000\n0.033333 0.033333\n0.033333 0.066667\n"},
        {50, "0.020000 0.000000\n0.020000 0.020000\n0.020000 0.040000\n"},
        {0, "0.030000 0.000000\n0.030000 0.030000\n0.030000 0.060000\n"}, // zk_frameRate's 30 ms
    };
    for (const Case& c : cases) {
        TempDir temp("zk-sketch-clock");
        const std::string times = temp.string() + "/times.txt";
        EXPECT_EXIT(
            {
                static std::FILE* out = std::fopen(times.c_str(), "w");
                sketch().loop = [] {
                    std::fprintf(out, "%.6f %.6f\n", deltaTime(), elapsed());
                    std::fflush(out);
                };
                RunSettings settings;
                settings.frameRate = c.frameRate;
                runSketch({"--frames", temp.string() + "/f", "--count", "3", "--size", "8x8"},
                          settings);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(fileText(times), c.expected) << c.frameRate;
    }
}

// The sketch adds an observer and sets one of its own in setup(); --record
// gets every event of the replay all the same, and so do both observers.
TEST(SketchRun, ARecordingMadeWhileTheSketchObservesInputHasEveryEvent) {
    TempDir temp("zk-sketch-observe");
    const std::string replayed = temp.string() + "/in.txt", recorded = temp.string() + "/out.txt",
                      seen = temp.string() + "/seen.txt";
    const std::string events = "0 reshape 64 48\n1 passive 3 4\n1 button 0 0 3 4\n2 motion 9 9\n"
                               "2 button 0 1 9 9\n3 button 4 0 9 9\n3 button 4 1 9 9\n"
                               "4 key 97 0 9 9\n4 keyup 97 0 9 9\n";
    std::ofstream(replayed) << "vux-recording 1\n" << events;
    EXPECT_EXIT(
        {
            static std::FILE* out = std::fopen(seen.c_str(), "w");
            sketch().setup = [] {
                addInputObserver([](const ZInputEvent&) { std::fputs("added\n", out); });
                setInputObserver([](const ZInputEvent&) { std::fputs("set\n", out); });
            };
            sketch().loop = [] { std::fflush(out); };
            runSketch(
                {"--replay", replayed, "--frames", temp.string() + "/f", "--record", recorded});
        },
        ::testing::ExitedWithCode(0), "");
    // The offscreen context's own reshape comes first, then the replay's.
    EXPECT_EQ(fileText(recorded), "vux-recording 1\n0 reshape 64 48\n" + events);
    // Every event after setup (the reshape came before it) reached both.
    std::string both;
    for (int i = 0; i < 8; i++)
        both += "added\nset\n";
    EXPECT_EQ(fileText(seen), both);
}

// --count beside a replay paints that many frames: past the recording's last
// event the sketch goes on with no input (the mouse where the replay left it),
// and a count below the recording's own stops before its end.
TEST(SketchRun, ACountBesideAReplayPaintsThatManyFrames) {
    struct Case {
        const char* count;
        int frames;
        const char* seen; // per loop(): mouseSeen, mouse
    } cases[] = {
        {"5", 5, "0 695 457\n1 3 4\n1 9 9\n1 9 9\n1 9 9\n"},
        {"2", 2, "0 695 457\n1 3 4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        TempDir temp("zk-sketch-count");
        const std::string replayed = temp.string() + "/in.txt", seen = temp.string() + "/seen.txt",
                          frames = temp.string() + "/f";
        // Its own frames: 3 (the last event's frame and the one after it).
        std::ofstream(replayed) << "vux-recording 1\n0 reshape 64 48\n1 passive 3 4\n"
                                   "2 motion 9 9\n";
        EXPECT_EXIT(
            {
                static std::FILE* out = std::fopen(seen.c_str(), "w");
                sketch().loop = [] {
                    std::fprintf(out, "%d %d %d\n", mouseSeen() ? 1 : 0, mouseX(), mouseY());
                    std::fflush(out);
                };
                runSketch({"--replay", replayed, "--frames", frames, "--count", c.count});
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(fileText(seen), c.seen);
        int written = 0;
        for (const auto& entry : std::filesystem::directory_iterator(frames))
            written += entry.path().extension() == ".png";
        EXPECT_EQ(written, c.frames);
    }
}

// A sketch draws on gles3 unless ZK_RENDERER or its settings name another;
// ZK_RENDERER always wins.
TEST(SketchRun, TheBackendIsTheSketchsDefaultUnlessTheEnvironmentNamesOne) {
    struct Case {
        const char* environment; // null: unset
        const char* settings;    // null: RunSettings' default
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, "gles3"}, {"", nullptr, "gles3"},    {nullptr, "gl1", "gl1"},
        {"gl1", nullptr, "gl1"},     {"gles3", "gl1", "gles3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.environment ? c.environment : "(unset)") << ", "
                                        << (c.settings ? c.settings : "(default)"));
        TempDir temp("zk-sketch-backend");
        const std::string named = temp.string() + "/renderer.txt";
        EXPECT_EXIT(
            {
                if (c.environment)
                    setenv("ZK_RENDERER", c.environment, 1);
                else
                    unsetenv("ZK_RENDERER");
                static std::FILE* out = std::fopen(named.c_str(), "w");
                sketch().loop = [] {
                    std::fputs(zgl::rendererName(), out);
                    std::fflush(out);
                };
                RunSettings settings;
                if (c.settings) settings.renderer = c.settings;
                runSketch({"--frames", temp.string() + "/f", "--count", "1", "--size", "8x8"},
                          settings);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(fileText(named), c.expected);
    }
}

} // namespace
