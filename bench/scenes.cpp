#include "bench/scenes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/Global.h"
#include "bench/measure.h"
#include "shell/input.h"
#include "shell/shell.h"
#include "zgl/zgl.h"

namespace vuxbench {

namespace {

const int kWidth = kSceneWidth, kHeight = kSceneHeight;

// A pointer path of n positions, one per frame: loops, waves, arcs and
// spirals of varied size and speed, somewhere on the screen; now and then the
// pointer rests for a few frames.
Stroke curve(Shapes& r, int n) {
    Stroke out;
    float cx = r.range(100, kWidth - 100), cy = r.range(80, kHeight - 80);
    float heading = r.range(0, 6.2832f), speed = r.range(2, 12);
    float turn = r.range(-0.08f, 0.08f), wobble = r.range(0, 0.15f), phase = r.range(0, 6.2832f);
    float x = cx, y = cy;
    for (int i = 0; i < n; i++) {
        out.push_back({(int)std::lround(x), (int)std::lround(y)});
        if (r.next() < 0.03f) continue; // a rest
        heading += turn + wobble * std::sin(phase + 0.2f * (float)i);
        x += speed * std::cos(heading);
        y += speed * std::sin(heading);
        // Turn back at the edges so that the stroke stays on the screen.
        if (x < 10 || x > kWidth - 10) heading = 3.14159f - heading;
        if (y < 10 || y > kHeight - 10) heading = -heading;
        x = std::min(std::max(x, 5.0f), kWidth - 5.0f);
        y = std::min(std::max(y, 5.0f), kHeight - 5.0f);
    }
    return out;
}

std::vector<Stroke> strokes(uint32_t seed, int count, int points) {
    Shapes r(seed);
    std::vector<Stroke> out;
    for (int i = 0; i < count; i++)
        out.push_back(curve(r, points));
    return out;
}

} // namespace

std::vector<Scene> allScenes() {
    std::vector<Scene> out;
    Scene still{"still", strokes(7, 60, 120), {}, 0, false};
    out.push_back(still);
    Scene drawing = still;
    drawing.name = "drawing";
    {
        Shapes r(99);
        drawing.growing = curve(r, 2000);
    }
    out.push_back(drawing);
    Scene logo = still;
    logo.name = "logo";
    logo.logo = true;
    out.push_back(logo);
    Scene longer{"long", strokes(11, 15, 480), {}, 480, false};
    {
        Shapes r(123);
        longer.growing = curve(r, 2480);
    }
    out.push_back(longer);
    return out;
}

// A fresh shell and painter, the GL state as at start-up.
void restart(bool cached) {
    delete instance;
    instance = nullptr;
    zktoolkit::resetState();
    zktoolkit::initGLState();
    zgl::disable(zgl::RASTERIZER_DISCARD);
    zgl::color4f(1, 1, 1, 1);
    zgl::normal3f(0, 0, 1);
    zgl::texCoord4f(0, 0, 0, 1);
    reshape(kWidth, kHeight);
    Global::cachesEnabled = cached;
    _execute_frame(); // set-up: the painter is made
    _execute_frame(); // the first loop, on the grey start-up background
}

// Not whole frames: they would take the scene's full cost thousands of times.
void capture(const Stroke& s, int count, bool release) {
    mouseFunc(0, 0, s[0].first, s[0].second);
    for (int i = 0; i < count; i++) {
        mouseMotionFunc(s[i].first, s[i].second);
        instance->captureStroke();
    }
    if (release) mouseFunc(0, 1, s[count - 1].first, s[count - 1].second);
}

void paintScene(const Scene& scene, bool discard) {
    for (const Stroke& s : scene.finished)
        capture(s, (int)s.size(), true);
    if (!scene.growing.empty()) capture(scene.growing, scene.growingStart, false);
    if (scene.logo) keyboardDown('l', 700, 450);
    if (discard) zgl::enable(zgl::RASTERIZER_DISCARD);
}

void feedFrame(const Scene& scene, int f) {
    if (scene.growing.empty()) return;
    const auto& p = scene.growing[(size_t)(scene.growingStart + f) % scene.growing.size()];
    mouseMotionFunc(p.first, p.second);
}

} // namespace vuxbench
