// The painter's caches change no pixel: a scripted painting drawn with the
// caches and without them gives the same bytes in every frame. The script
// walks through what the caches must notice: strokes growing and finishing,
// idle frames (the kept picture is put back), stroke ends under the stamps
// of older strokes (they are read again), the logo turning on and off,
// reshuffles (new styles), strokes removed (with and without
// invalidateCaches) and a change of window size.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/Global.h"
#include "path/ZPath.h"
#include "tests/support/GLFixture.h"
#include "shell/input.h"
#include "shell/pixels.h"
#include "shell/shell.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// What one frame left: the window's pixels and what its reads cost.
struct Frame {
    std::string label;
    std::vector<uint8_t> pixels; // the toolkit's width x height, RGB, bottom row first
    long waitingReads = 0;
    int coveredEnds = 0;   // ends read again in the stamp phase
    bool restored = false; // the kept picture was put back
    int idle = -1;         // frames without input before this one, in an idle stretch
};

class CacheTest : public GLTest {
  protected:
    std::vector<Frame> frames;

    void TearDown() override {
        Global::cachesEnabled = true;
        GLTest::TearDown();
    }

    // The toolkit's window only: the context stays 1440 x 900 when the
    // script makes the window smaller.
    static std::vector<uint8_t> window() {
        int w = zktoolkit::width(), h = zktoolkit::height();
        std::vector<uint8_t> bytes((size_t)w * h * 3);
        zgl::pixelStorei(zgl::PACK_ALIGNMENT, 1);
        zgl::readPixels(0, 0, w, h, zgl::RGB, zgl::UNSIGNED_BYTE, bytes.data());
        return bytes;
    }

    void frame(const std::string& label, int idleFrames = -1) {
        long waits = zktoolkit::pixelReadsWaiting();
        long restored = instance ? instance->picturesRestored : 0;
        _execute_frame();
        Frame f;
        f.label = label + " (frame " + std::to_string(frames.size()) + ")";
        f.waitingReads = zktoolkit::pixelReadsWaiting() - waits;
        f.coveredEnds = instance ? instance->coveredEnds : 0;
        f.restored = instance && instance->picturesRestored > restored;
        f.pixels = window();
        f.idle = idleFrames;
        frames.push_back(std::move(f));
    }
    // Frames without input.
    void idle(int n, const std::string& label) {
        for (int i = 0; i < n; i++)
            frame(label + " " + std::to_string(i), i);
    }
    // One stroke: press at the first position, a frame per position, release.
    void drag(const Points& points, const std::string& label) {
        mouseFunc(0, 0, points[0].first, points[0].second);
        for (const auto& p : points) {
            mouseMotionFunc(p.first, p.second);
            frame(label);
        }
        mouseFunc(0, 1, points.back().first, points.back().second);
    }
    static Points line(int x0, int y0, int dx, int dy, int n) {
        Points out;
        for (int i = 0; i < n; i++)
            out.push_back({x0 + dx * i, y0 + dy * i});
        return out;
    }
    // The newest stroke taken away, as an undo does.
    static void removeNewest(bool invalidate) {
        delete instance->paths.back();
        instance->paths.pop_back();
        if (invalidate) instance->invalidateCaches();
    }

    void paint(bool cached) {
        frames.clear();
        resetShell();
        reshape(720, 450);
        Global::cachesEnabled = cached;
        frame("set-up");
        frame("first loop");

        Points a = line(100, 120, 30, 12, 9);
        drag(a, "stroke A growing");
        idle(4, "after A");
        // B starts beside A's first point, under A's front stamps; C starts
        // at B's last point, under B's back stamps.
        Points b = line(a[0].first + 3, a[0].second + 2, 25, 25, 7);
        drag(b, "stroke B");
        drag(line(b.back().first + 1, b.back().second, -30, 5, 7), "stroke C");
        idle(3, "after C");

        keyboardDown('l', 0, 0);
        idle(3, "logo on");
        keyboardDown('l', 0, 0);
        idle(3, "logo off");

        keyboardDown(' ', 0, 0);
        frame("reshuffled");
        drag(line(600, 80, -20, 30, 8), "stroke D");
        drag(line(200, 400, 35, -10, 8), "stroke E");
        idle(2, "after E");
        // More styles, until each pass has been drawn by each of its rules.
        for (int i = 0; i < 4; i++) {
            keyboardDown(' ', 0, 0);
            drag(line(300 + 20 * i, 100, 15, 30, 6), "stroke in style " + std::to_string(i));
            idle(2, "style " + std::to_string(i));
        }
        keyboardDown(' ', 0, 0);
        drag(line(50, 50, 40, 25, 8), "stroke F");
        drag(line(60, 55, 10, 40, 6), "stroke G");
        idle(3, "after G");

        removeNewest(true);
        idle(3, "G removed through invalidateCaches");
        removeNewest(false);
        idle(2, "F removed alone");

        reshape(900, 560);
        idle(2, "resized");
        drag(line(850, 500, -40, -20, 8), "stroke H");
        idle(3, "after H");
    }
};

TEST_F(CacheTest, CachedFramesAreTheUncachedFramesByteForByte) {
    paint(false);
    std::vector<Frame> plain = std::move(frames);
    paint(true);
    ASSERT_EQ(frames.size(), plain.size());
    for (size_t i = 0; i < frames.size(); i++) {
        ASSERT_EQ(frames[i].pixels.size(), plain[i].pixels.size()) << frames[i].label;
        EXPECT_TRUE(frames[i].pixels == plain[i].pixels) << frames[i].label;
    }

    // The caches were at work: ends under older stamps were read again, the
    // third idle frame without the logo put the kept picture back, and no
    // frame waited for more reads than the stamps allow.
    int covered = 0;
    for (const Frame& f : frames) {
        covered += f.coveredEnds;
        EXPECT_LE(f.waitingReads, 3 + f.coveredEnds) << f.label;
        bool settled = f.idle >= 2 && f.label.find("logo on") != 0;
        if (settled) {
            EXPECT_TRUE(f.restored) << f.label;
        }
        if (f.restored) {
            EXPECT_LE(f.waitingReads, 1) << f.label;
        }
    }
    EXPECT_GT(covered, 0);
}

} // namespace
