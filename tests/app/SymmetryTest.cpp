// Symmetry ('m'): each mode's transforms, the copies a stroke gets and the
// style entries they read, taking a stroke back with its copies, a replay
// with mode changes, the cache comparison, and the hint, which the window
// shows but no saved picture holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/Symmetry.h"
#include "path/ZPath.h"
#include "tests/support/GLFixture.h"
#include "tests/support/PainterTest.h"
#include "tests/support/TempDir.h"
#include "shell/ZInputEvent.h"
#include "record/ZReplay.h"
#include "shell/input.h"
#include "shell/shell.h"

namespace {

const ZPoint kCentre(320, 200, 0);

float distance(ZPoint a, ZPoint b) {
    return a.distanceFrom(b);
}

TEST(SymmetryModes, TransformsKeepTheCentreMirrorAndTurnAsNamed) {
    const struct {
        Symmetry::Mode mode;
        const char* name;
        int transforms;
    } modes[] = {{Symmetry::Off, "off", 1},
                 {Symmetry::Mirror, "mirror", 2},
                 {Symmetry::Four, "4", 4},
                 {Symmetry::Six, "6", 6},
                 {Symmetry::Eight, "8", 8}};
    const ZPoint p(400, 130, 0.5f);
    for (const auto& m : modes) {
        EXPECT_STREQ(Symmetry::name(m.mode), m.name);
        EXPECT_EQ(Symmetry::transforms(m.mode), m.transforms) << m.name;
        std::vector<ZPoint> images;
        for (int k = 0; k < m.transforms; k++) {
            ZPoint c = Symmetry::apply(m.mode, k, kCentre, kCentre);
            EXPECT_NEAR(c.x, kCentre.x, 1e-3) << m.name << " " << k << ": the centre stays";
            EXPECT_NEAR(c.y, kCentre.y, 1e-3) << m.name << " " << k;
            ZPoint q = Symmetry::apply(m.mode, k, p, kCentre);
            EXPECT_NEAR(distance(q, kCentre), distance(p, kCentre), 1e-3) << m.name << " " << k;
            EXPECT_EQ(q.z, p.z);
            for (const ZPoint& other : images)
                EXPECT_GT(distance(q, other), 1) << m.name << " " << k << ": images differ";
            images.push_back(q);
        }
        EXPECT_EQ(Symmetry::apply(m.mode, 0, p, kCentre).x, p.x);
    }
    // Where the mirror images lie (y down, centre (320, 200)).
    const struct {
        Symmetry::Mode mode;
        int k;
        float x, y;
    } images[] = {{Symmetry::Mirror, 1, 240, 130}, {Symmetry::Four, 1, 240, 130},
                  {Symmetry::Four, 2, 400, 270},   {Symmetry::Four, 3, 240, 270},
                  {Symmetry::Eight, 1, 240, 130},  {Symmetry::Eight, 2, 390, 280},
                  {Symmetry::Eight, 4, 240, 270},  {Symmetry::Eight, 6, 250, 120}};
    for (const auto& i : images) {
        ZPoint q = Symmetry::apply(i.mode, i.k, p, kCentre);
        EXPECT_NEAR(q.x, i.x, 1e-3) << Symmetry::name(i.mode) << " " << i.k;
        EXPECT_NEAR(q.y, i.y, 1e-3) << Symmetry::name(i.mode) << " " << i.k;
    }
    // Turns close after a full circle.
    ZPoint q = p;
    for (int i = 0; i < 6; i++)
        q = Symmetry::apply(Symmetry::Six, 1, q, kCentre);
    EXPECT_NEAR(q.x, p.x, 1e-3);
    EXPECT_NEAR(q.y, p.y, 1e-3);
    q = p;
    for (int i = 0; i < 4; i++)
        q = Symmetry::apply(Symmetry::Eight, 2, q, kCentre);
    EXPECT_EQ(q.x, p.x); // quarter turns are exact
    EXPECT_EQ(q.y, p.y);
    EXPECT_EQ(Symmetry::next(Symmetry::Eight), Symmetry::Off);
}

class SymmetryPainting : public PainterTest {
  protected:
    std::string dir;

    void SetUp() override {
        PainterTest::SetUp();
        useSize(640, 400);
        dir = makeTempDir("vux-symmetry").string();
    }
    void TearDown() override {
        zktoolkit::resetInputHooks();
        zktoolkit::setFrameStartHook(nullptr);
        std::filesystem::remove_all(dir);
        PainterTest::TearDown();
    }

    static void pressM(int times) {
        for (int i = 0; i < times; i++)
            keyboardDown('m', 0, 0);
    }
    // A wavy stroke from (x0, y0) over `frames` frames, then a frame with it
    // finished.
    static void wavyStroke(int x0, int y0, int frames) {
        mouseFunc(0, 0, x0, y0);
        for (int i = 0; i < frames; i++) {
            mouseMotionFunc(x0 + 9 * i, y0 + (int)(25 * std::sin(i * 0.4)));
            _execute_frame();
        }
        mouseFunc(0, 1, x0 + 9 * frames, y0);
        _execute_frame();
    }
};

TEST_F(SymmetryPainting, AStrokeInEachModeGetsItsCopiesWithTheOriginalsStyleNumber) {
    Global& g = startPainter();
    for (int presses = 0; presses < 5; presses++) {
        if (presses) pressM(1);
        wavyStroke(380, 90 + 20 * presses, 6);
        const ZPath* original = g.paths.back();
        int n = Symmetry::transforms(g.symmetry);
        auto it = g.strokeCopies.find(original);
        if (n == 1) {
            EXPECT_EQ(it, g.strokeCopies.end()) << "no copies with symmetry off";
            continue;
        }
        ASSERT_NE(it, g.strokeCopies.end()) << Symmetry::name(g.symmetry);
        ASSERT_EQ(it->second.copies.size(), (size_t)n - 1);
        for (int k = 1; k < n; k++) {
            const ZPath* copy = it->second.copies[k - 1];
            ASSERT_EQ(copy->points.size(), original->points.size());
            for (size_t i = 0; i < copy->points.size(); i++) {
                ZPoint want = Symmetry::apply(g.symmetry, k, *original->points[i], kCentre);
                EXPECT_FLOAT_EQ(copy->points[i]->x, want.x);
                EXPECT_FLOAT_EQ(copy->points[i]->y, want.y);
            }
        }
    }
    // Drawn strokes: every copy right after its stroke and naming it, so the
    // stamps read the stroke's style entries.
    std::vector<Global::DrawnStroke> drawn = g.drawnStrokes();
    EXPECT_EQ(drawn.size(), 1u + 2 + 4 + 6 + 8);
    size_t at = 0;
    for (const ZPath* path : g.paths) {
        ASSERT_EQ(drawn[at].path, path);
        size_t copies = g.strokeCopies.count(path) ? g.strokeCopies[path].copies.size() : 0;
        for (size_t k = 0; k <= copies; k++)
            EXPECT_EQ(drawn[at + k].original, path);
        at += copies + 1;
    }
}

TEST_F(SymmetryPainting, TakingAStrokeBackTakesItsCopiesAndAReshuffleKeepsTheMode) {
    Global& g = startPainter();
    pressM(3); // 6
    wavyStroke(400, 120, 5);
    wavyStroke(420, 160, 5);
    ASSERT_EQ(g.strokeCopies.size(), 2u);
    keyboardDown(8, 0, 0); // Backspace
    EXPECT_EQ(g.paths.size(), 1u);
    EXPECT_EQ(g.drawnStrokes().size(), 6u); // the other stroke and its five copies
    EXPECT_EQ(g.strokeCopies.count(g.paths.back()), 1u);
    keyboardDown(' ', 0, 0);
    EXPECT_TRUE(g.paths.empty());
    EXPECT_TRUE(g.drawnStrokes().empty());
    EXPECT_EQ(g.symmetry, Symmetry::Six); // the mode is not part of the style
    // Taken back and done again, a stroke comes with its copies; a new
    // stroke cuts the redo list, and the copies held there go with it.
    auto redo = [] { press(8, ZInputEvent::kShift); }; // Shift+Backspace
    keyboardDown(8, 0, 0);                             // the space
    EXPECT_EQ(g.drawnStrokes().size(), 6u);
    redo();
    EXPECT_TRUE(g.drawnStrokes().empty());
    keyboardDown(8, 0, 0);
    keyboardDown(8, 0, 0); // the first stroke
    EXPECT_TRUE(g.drawnStrokes().empty());
    redo();
    EXPECT_EQ(g.drawnStrokes().size(), 6u);
    keyboardDown(8, 0, 0);
    EXPECT_EQ(g.strokeCopies.size(), 1u); // kept for a redo
    wavyStroke(300, 300, 5);
    EXPECT_EQ(g.strokeCopies.size(), 1u); // the new stroke's only
    EXPECT_EQ(g.drawnStrokes().size(), 6u);
}

TEST_F(SymmetryPainting, CachedFramesAreTheUncachedFrames) {
    std::vector<std::vector<uint8_t>> frames[2];
    for (int cached = 0; cached < 2; cached++) {
        Global::cachesEnabled = cached == 1;
        resetShell();
        startPainter();
        pressM(4); // 8
        wavyStroke(400, 100, 8);
        pressM(4); // 6
        wavyStroke(300, 250, 8);
        for (int i = 0; i < 6; i++) {
            instance->killAllDrops(); // the drips' random draws aside, the same picture
            _execute_frame();
            frames[cached].push_back(readRGB());
        }
    }
    Global::cachesEnabled = true;
    ASSERT_EQ(frames[0].size(), frames[1].size());
    for (size_t k = 0; k < frames[0].size(); k++)
        EXPECT_TRUE(frames[0][k] == frames[1][k]) << "frame " << k;
}

TEST_F(SymmetryPainting, AReplayWithModeChangesPaintsTheLiveFrames) {
    std::string path = dir + "/session.txt";
    std::vector<std::vector<uint8_t>> live;
    ASSERT_TRUE(recordInput(path, [&] {
        reshape(640, 400);
        auto frame = [&] {
            _execute_frame();
            live.push_back(readRGB());
        };
        frame();
        frame();
        for (int mode = 0; mode < 4; mode++) {
            keyboardDown('m', 0, 0);
            mouseFunc(0, 0, 350 + 30 * mode, 80 + 40 * mode);
            for (int i = 0; i < 6; i++) {
                mouseMotionFunc(350 + 30 * mode + 11 * i, 80 + 40 * mode + 5 * i);
                frame();
            }
            mouseFunc(0, 1, 420, 140);
            frame();
        }
        keyboardDown(8, 0, 0); // the newest stroke and its copies go
        frame();
        frame();
    }));
    ZReplay replay;
    std::string error;
    ASSERT_TRUE(replay.load(path, &error)) << error;
    resetShell();
    expectReplayPaints(replay, live);
    EXPECT_EQ(instance->symmetry, Symmetry::Eight);
    EXPECT_EQ(instance->paths.size(), 3u); // the newest taken back, kept for a redo
    EXPECT_EQ(instance->strokeCopies.size(), 4u);
}

TEST_F(SymmetryPainting, TheHintShowsInTheWindowButNotInWhatASaveWrites) {
    // The same painting twice, once with the mode cycled round to off again
    // (so only the hint differs): what a save would write at the frame's end
    // is the same, and the window shows the hint over it.
    std::vector<uint8_t> saved[2], shown[2];
    for (int withHint = 0; withHint < 2; withHint++) {
        resetShell();
        startPainter();
        wavyStroke(200, 150, 6);
        if (withHint) pressM(5);
        instance->killAllDrops();
        zktoolkit::atFrameEnd([&] { saved[withHint] = readRGB(); });
        _execute_frame();
        shown[withHint] = readRGB();
    }
    EXPECT_TRUE(saved[0] == saved[1]) << "a saved picture holds no hint";
    EXPECT_TRUE(shown[0] == saved[0]);
    EXPECT_FALSE(shown[1] == saved[1]) << "the window shows the hint";
}

} // namespace
