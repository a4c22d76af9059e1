// The page's benchmark (index.html?bench): the drawing scene of vuxbench
// (bench/scenes.h), painted on the canvas at 1440x900 with and without the
// painter's caches, and the frame times as vuxbench's --only lines. The
// page runs one frame an animation frame (vux_bench_step), so the tab stays
// responsive however many frames are asked for; the painter's own frames
// wait meanwhile.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/measure.h"
#include "bench/scenes.h"
#include "shell/shell.h"
#include "web/view.h"
#include "zgl/zgl.h"

namespace {

// The benchmark under way: two runs of the scene, uncached then cached.
struct Bench {
    vuxbench::Scene scene;
    int frames = 0;
    int run = 0;   // 0 uncached, 1 cached, 2 done
    int frame = 0; // the next frame of the run
    std::vector<double> ms;
    std::string lines;
};
Bench bench;

const char* const kRunNames[] = {"uncached", "cached"};

std::string line(const char* run, int frames, const std::vector<double>& ms) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "scene=drawing renderer=%s run=%s frames=%d median_ms=%.2f first_ms=%.2f\n",
                  zgl::rendererName(), run, frames, vuxbench::median(ms),
                  ms.empty() ? 0 : ms.front());
    return text;
}

void beginRun() {
    vuxbench::restart(bench.run == 1);
    web::fitFrame(); // the restart's reshape shows the frame in the buffer's corner
    vuxbench::paintScene(bench.scene, false);
    zgl::finish();
    bench.frame = 0;
    bench.ms.clear();
}

} // namespace

extern "C" {

/// Starts the drawing scene for `frames` frames uncached, then cached, on
/// the painter's canvas (sized 1440x900 by the page); the painter's frames
/// stop until the benchmark ends.
EMSCRIPTEN_KEEPALIVE void vux_bench_start(int frames) {
    emscripten_pause_main_loop();
    bench = Bench();
    for (const vuxbench::Scene& s : vuxbench::allScenes())
        if (s.name == "drawing") bench.scene = s;
    bench.frames = frames < 1 ? 1 : frames;
    beginRun();
}

/// Paints and times one frame; returns 1 while frames are left, 0 once
/// the lines are ready (vux_bench_lines).
EMSCRIPTEN_KEEPALIVE int vux_bench_step() {
    if (bench.run >= 2) return 0;
    vuxbench::feedFrame(bench.scene, bench.frame);
    double t = emscripten_get_now();
    _execute_frame();
    // The browser's finish may return before the drawing is done; a pixel
    // read back waits for it.
    zgl::finish();
    vuxbench::readPixels(1, 1, zgl::RGBA);
    bench.ms.push_back(emscripten_get_now() - t);
    if (++bench.frame < bench.frames) return 1;
    bench.lines += line(kRunNames[bench.run], bench.frames, bench.ms);
    if (++bench.run < 2) {
        beginRun();
        return 1;
    }
    emscripten_resume_main_loop();
    return 0;
}

/// The two lines of the benchmark that ended.
EMSCRIPTEN_KEEPALIVE const char* vux_bench_lines() {
    return bench.lines.c_str();
}

} // extern "C"
