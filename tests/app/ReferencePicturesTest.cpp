// Reference pictures: a scripted painting at 1440x900, run frame by frame
// through the shell with the input callbacks, must draw the same frames on
// every run, and exactly the frames recorded below. Any change that alters a
// pixel of the painting fails here.
//
// When a change of look is intended, regenerate the references:
//   VUX_PRINT_REFERENCES=1 ./tests/test_app --gtest_filter='ReferencePictures.*'
// (from the build directory) prints the current checksums as source; paste
// them over kReferences. Add VUX_REFERENCE_IMAGES=<dir> to also write every
// checked frame as <dir>/frame-<n>.ppm to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/GLFixture.h"
#include "shell/input.h"
#include "shell/shell.h"
#include "zgl/zgl.h"

namespace {

// Checksums of the checked frames, in script order.
const uint64_t kReferences[] = {
    0x54d1dc5c47d97606ull, 0xe94d2b6dfc8f50eaull, 0xa016c3421839ced6ull,
    0xeb328448c7afdd9eull, 0xb7744e93338e6d83ull, 0x158c888b0b28cf1bull,
};

class ReferencePictures : public GLTest {
  protected:
    std::vector<uint64_t> sums;
    int framesRun = 0;

    void frame() {
        _execute_frame();
        framesRun++;
    }
    void check() {
        sums.push_back(frameChecksum());
        if (const char* dir = std::getenv("VUX_REFERENCE_IMAGES")) writeImage(dir);
    }
    // One stroke: press at the first position, one frame per position, release.
    void drag(int button, const std::vector<std::pair<int, int>>& positions) {
        mouseFunc(button, 0, positions[0].first, positions[0].second);
        for (const auto& p : positions) {
            mouseMotionFunc(p.first, p.second);
            frame();
        }
        mouseFunc(button, 1, positions.back().first, positions.back().second);
    }
    void idle(int n) {
        for (int i = 0; i < n; i++)
            frame();
    }

    // A few strokes of known shapes: a straight drag, a half circle with
    // the right button ending in a rest, a zigzag with the middle button,
    // then a reshuffle and one more stroke in the new style.
    void paint() {
        sums.clear();
        framesRun = 0;
        frame(); // set-up
        frame(); // the first loop, on the grey start-up background

        std::vector<std::pair<int, int>> line, arc, zigzag, hook;
        for (int i = 0; i <= 20; i++)
            line.push_back({200 + 20 * i, 200 + 8 * i});
        for (int i = 0; i <= 30; i++) {
            double a = M_PI * i / 30;
            arc.push_back({(int)(900 + 200 * std::cos(a)), (int)(450 + 200 * std::sin(a))});
        }
        for (int i = 0; i < 4; i++)
            arc.push_back(arc.back()); // the pointer rests
        for (int i = 0; i <= 16; i++)
            zigzag.push_back({300 + 40 * (i % 2), 450 + 25 * i});
        for (int i = 0; i <= 12; i++)
            hook.push_back({1100 - 15 * i, 150 + (i * i) * 3});

        drag(0, line);
        check();
        drag(2, arc);
        check();
        idle(5);
        drag(1, zigzag);
        check();
        idle(10);
        check();
        keyboardDown(' ', 700, 700);
        frame();
        check();
        drag(0, hook);
        idle(3);
        check();
    }

    void writeImage(const std::string& dir) {
        std::vector<uint8_t> rgb = readRGB();
        const int w = 1440, h = 900;
        std::string name = dir + "/frame-" + std::to_string(framesRun) + ".ppm";
        if (FILE* f = std::fopen(name.c_str(), "wb")) {
            std::fprintf(f, "P6\n%d %d\n255\n", w, h);
            for (int y = h - 1; y >= 0; y--)
                std::fwrite(&rgb[(size_t)y * w * 3], 1, w * 3, f);
            std::fclose(f);
        }
    }
};

TEST_F(ReferencePictures, ScriptedPaintingDrawsTheRecordedFrames) {
    paint();
    std::vector<uint64_t> first = sums;

    // The same input from a fresh shell and painter draws the same frames.
    resetShell();
    useSize(1440, 900);
    paint();
    EXPECT_EQ(sums, first);

    // The checksums are gl1's pictures; gles3 is held to gl1's pictures
    // within a tolerance by the gallery test instead.
    if (zgl::renderer() != zgl::Renderer::gl1) return;
    if (std::getenv("VUX_PRINT_REFERENCES")) {
        std::printf("const uint64_t kReferences[] = {\n");
        for (uint64_t s : sums)
            std::printf("    0x%016llxull,\n", (unsigned long long)s);
        std::printf("};\n");
        return;
    }
    EXPECT_EQ(sums, std::vector<uint64_t>(std::begin(kReferences), std::end(kReferences)))
        << "the painting changed; if that is intended, regenerate the references (see the top "
           "of this file)";
}

} // namespace
