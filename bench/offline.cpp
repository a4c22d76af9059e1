#include "bench/offline.h"

#include "zgl/zgl.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/Global.h"
#include "output/ZFrameWriter.h"
#include "record/ZReplay.h"
#include "output/ZVideoWriter.h"
#include "toolkit/replayframes.h"
#include "shell/shell.h"

namespace vuxbench {

namespace {

using Clock = std::chrono::steady_clock;

// A recording of `frames` frames: strokes of 40 points, one a frame, on
// circles and waves across the screen with rests of 6 frames between them,
// and a reshuffle halfway.
std::string script(int frames, int w, int h) {
    std::ostringstream r;
    r << "vux-recording 1\n0 reshape " << w << " " << h << "\n";
    int f = 2, stroke = 0;
    bool shuffled = false;
    while (f + 50 < frames) {
        if (!shuffled && f > frames / 2) {
            r << f << " key 32 0 0 0\n";
            shuffled = true;
        }
        float cx = (float)(w * (0.2 + 0.6 * std::fmod(stroke * 0.37, 1.0)));
        float cy = (float)(h * (0.2 + 0.6 * std::fmod(stroke * 0.61, 1.0)));
        auto x = [&](int i) { return (int)(cx + 0.15 * w * std::cos(i * 0.12 + stroke)); };
        auto y = [&](int i) { return (int)(cy + 0.15 * h * std::sin(i * 0.2 + stroke)); };
        r << f << " button " << stroke % 3 << " 0 " << x(0) << " " << y(0) << "\n";
        for (int i = 1; i <= 40; i++)
            r << f++ << " motion " << x(i) << " " << y(i) << "\n";
        r << f << " button " << stroke % 3 << " 1 " << x(40) << " " << y(40) << "\n";
        f += 6;
        stroke++;
    }
    r << frames - 1 << " passive 5 5\n";
    return r.str();
}

// The painter and the shell as at start-up (first frame pending), caches on.
void fresh(int w, int h) {
    delete instance;
    instance = nullptr;
    zktoolkit::resetState();
    zktoolkit::initGLState();
    reshape(w, h);
    Global::cachesEnabled = true;
}

// Paints the script into sinks; the wall time in ms, or -1 when it failed.
double paint(const std::string& text, int w, int h, const std::vector<ZFrameSink*>& sinks) {
    ZReplay replay;
    std::istringstream in(text);
    std::string error;
    if (!replay.read(in, "offline", &error)) {
        std::fprintf(stderr, "vuxbench: %s\n", error.c_str());
        return -1;
    }
    fresh(w, h);
    auto start = Clock::now();
    int status = zktoolkit::paintReplay(replay, sinks);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return status == 0 ? ms : -1;
}

} // namespace

bool runOffline(int frames, int width, int height) {
    std::string text = script(frames, width, height);
    char dir[] = "/tmp/vuxbench-offline-XXXXXX";
    if (!mkdtemp(dir)) {
        std::perror("vuxbench: temporary directory");
        return false;
    }
    const std::string base = dir;
    // Once untimed: the driver compiles its shader variants on first use,
    // which would weigh on whichever run came first.
    paint(text, width, height, {});
    double paintMs = paint(text, width, height, {});
    ZFrameWriter writer(base + "/frames");
    double framesMs = writer.open(nullptr) ? paint(text, width, height, {&writer}) : -1;
    double videoMs = -1;
    bool videoFailed = false;
    if (!ZVideoWriter::findFfmpeg().empty()) {
        ZVideoWriter video(base + "/offline.mp4", 30, true);
        std::string error;
        if (video.start(width, height, &error)) videoMs = paint(text, width, height, {&video});
        videoFailed = videoMs < 0;
    }
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
    std::printf("scene=offline renderer=%s frames=%d paint_ms=%.0f frames_ms=%.0f "
                "video_ms=%.0f frames_ratio=%.3f video_ratio=%.3f\n",
                zgl::rendererName(), frames, paintMs, framesMs, videoMs, framesMs / paintMs,
                videoMs < 0 ? -1.0 : videoMs / paintMs);
    std::fflush(stdout);
    return paintMs > 0 && framesMs > 0 && !videoFailed;
}

} // namespace vuxbench
