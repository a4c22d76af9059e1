// The page's benchmark (index.html?bench): the drawing scene of vuxbench
// (bench/scenes.h), painted on the canvas at 1440x900 with and without the
// painter's caches, and the frame times as vuxbench's --only lines.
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

// One run of the scene: its frame times in ms, the first apart.
struct Times {
    double median = 0, first = 0;
};

Times runDrawing(const vuxbench::Scene& scene, int frames, bool cached) {
    vuxbench::restart(cached);
    web::fitFrame(); // the restart's reshape shows the frame in the buffer's corner
    vuxbench::paintScene(scene, false);
    zgl::finish();
    std::vector<double> ms;
    for (int f = 0; f < frames; f++) {
        vuxbench::feedFrame(scene, f);
        double t = emscripten_get_now();
        _execute_frame();
        // The browser's finish may return before the drawing is done; a
        // pixel read back waits for it.
        zgl::finish();
        vuxbench::readPixels(1, 1, zgl::RGBA);
        ms.push_back(emscripten_get_now() - t);
    }
    return {vuxbench::median(ms), ms.empty() ? 0 : ms.front()};
}

std::string line(const char* run, int frames, const Times& t) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "scene=drawing renderer=%s run=%s frames=%d median_ms=%.2f first_ms=%.2f\n",
                  zgl::rendererName(), run, frames, t.median, t.first);
    return text;
}

} // namespace

extern "C" {

/// Runs the drawing scene for `frames` frames uncached, then cached, on the
/// painter's canvas (sized 1440x900 by the page); returns the two lines.
EMSCRIPTEN_KEEPALIVE const char* vux_bench(int frames) {
    static std::string out;
    vuxbench::Scene drawing;
    for (const vuxbench::Scene& s : vuxbench::allScenes())
        if (s.name == "drawing") drawing = s;
    out = line("uncached", frames, runDrawing(drawing, frames, false));
    out += line("cached", frames, runDrawing(drawing, frames, true));
    return out.c_str();
}

} // extern "C"
