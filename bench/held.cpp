/*
 * Times a button held still in two passes, with the painter's caches off and then on, and compares
 * the pictures of both frame by frame. Each pass discards the painter and resets the toolkit and
 * GL state before it sends input, so nothing drawn in the first is carried on as a stroke in the
 * second. The medians only inform; the result depends on the pictures being equal byte for byte.
 */
#include "bench/held.h"

#include "zgl/zgl.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Global.h"
#include "bench/measure.h"
#include "draw/FingerPrint.h"
#include "shell/input.h"
#include "shell/shell.h"

namespace vuxbench {

namespace {

using Clock = std::chrono::steady_clock;

struct HeldRun {
    std::vector<double> ms;
    std::vector<std::vector<uint8_t>> pictures;
    std::string style;
};

// A fresh painter at w x h, `reshuffles` spaces, then the button pressed at
// the middle and held there, one timed frame after another.
HeldRun hold(int frames, int w, int h, int reshuffles, bool cached) {
    delete instance;
    instance = nullptr;
    zktoolkit::resetState();
    zktoolkit::initGLState();
    zgl::color4f(1, 1, 1, 1);
    zgl::normal3f(0, 0, 1);
    reshape(w, h);
    // Set before the first frame, so that the set-up and the reshuffles run under the same setting
    // as the timed frames.
    Global::cachesEnabled = cached;
    _execute_frame(); // set-up: the painter is made
    _execute_frame();
    for (int i = 0; i < reshuffles; i++)
        keyboardDown(' ', w / 2, h / 2);
    mouseFunc(0, 0, w / 2 - 3, h / 2 - 2);
    HeldRun run;
    for (int f = 0; f < frames; f++) {
        Clock::time_point t = Clock::now();
        _execute_frame();
        // Waits until the drawing is complete, so that the time covers it; reading the pixels back
        // comes after the clock has been read.
        zgl::finish();
        run.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        // Every frame is kept until both passes are done: at 1440x900 that is 3,888,000 bytes a
        // frame.
        run.pictures.push_back(readPixels(w, h, zgl::RGB));
    }
    mouseFunc(0, 1, w / 2 - 3, h / 2 - 2);
    FingerPrint& style = instance->style;
    // Values of 0.9, 0.2 and 0.7 in entries 67, 1 and 0 give "brush,band,brush".
    run.style = std::string(style[67] > 0.5f ? "brush" : "waist") + "," +
                (style[1] > 0.5f ? "brush" : "band") + "," + (style[0] > 0.5f ? "brush" : "band");
    return run;
}

// The range from + count must lie within ms.
double medianOf(const std::vector<double>& ms, size_t from, size_t count) {
    return median(std::vector<double>(ms.begin() + (long)from, ms.begin() + (long)(from + count)));
}

} // namespace

bool runHeld(int frames, int w, int h, int reshuffles) {
    HeldRun plain = hold(frames, w, h, reshuffles, false);
    HeldRun cached = hold(frames, w, h, reshuffles, true);
    bool identical = plain.pictures == cached.pictures;
    // With 120 frames the medians cover frames 0-49 and 70-119; with 30 both cover the same 30
    // frames.
    size_t n = std::min<size_t>(50, (size_t)frames);
    size_t last = (size_t)frames - n;
    std::printf("scene=held renderer=%s frames=%d size=%dx%d style=%s start_ms=%.2f "
                "end_ms=%.2f cached_start_ms=%.2f cached_end_ms=%.2f identical=%d\n",
                zgl::rendererName(), frames, w, h, plain.style.c_str(), medianOf(plain.ms, 0, n),
                medianOf(plain.ms, last, n), medianOf(cached.ms, 0, n),
                medianOf(cached.ms, last, n), identical ? 1 : 0);
    std::fflush(stdout);
    return identical;
}

} // namespace vuxbench
