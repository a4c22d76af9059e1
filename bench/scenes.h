// The painter's benchmark scenes (still, drawing, logo, long): strokes from
// scripted pointer paths at 1440x900, made through the input callbacks, and
// the pointer fed one position a frame. Shared by vuxbench and the web
// page's benchmark, so both paint the same frames.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vuxbench {

const int kSceneWidth = 1440, kSceneHeight = 900;

using Stroke = std::vector<std::pair<int, int>>;

struct Scene {
    std::string name;
    std::vector<Stroke> finished;
    Stroke growing;       // positions fed one per frame with the button held
    int growingStart = 0; // positions captured before the first measured frame
    bool logo = false;
};

/// still, drawing, logo and long, in that order.
std::vector<Scene> allScenes();

/// A fresh shell and painter on the current context, the GL state as at
/// start-up, with or without the painter's caches; two frames run.
void restart(bool cached);

/// A stroke of the first count positions of s, made through the input
/// callbacks and the painter's capture phase, one position per capture,
/// without running whole frames; released at its end if release is true.
void capture(const Stroke& s, int count, bool release);

/// The scene's strokes and the logo, after restart(); with discard on,
/// zgl::RASTERIZER_DISCARD is left enabled for the frames.
void paintScene(const Scene& scene, bool discard);

/// Before frame f of the scene: the pointer moves on, with the button
/// still held, along the growing stroke (if the scene has one).
void feedFrame(const Scene& scene, int f);

} // namespace vuxbench
