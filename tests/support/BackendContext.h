// An offscreen context for the drawing core's own tests, of the kind each
// backend draws in (a desktop compatibility context for gl1, OpenGL ES 3
// for gles3), 8 bits a colour channel without alpha or depth like the
// window, current while it lives, with zgl's backend chosen and told.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "zgl/zgl.h"

class BackendContext {
  public:
    // Throws std::runtime_error when no such context can be made.
    BackendContext(zgl::Renderer renderer, int width, int height);
    ~BackendContext();
    BackendContext(const BackendContext&) = delete;
    BackendContext& operator=(const BackendContext&) = delete;

    // The colour buffer as RGB bytes, bottom row first.
    std::vector<uint8_t> readRGB() const;

    int width() const { return w; }
    int height() const { return h; }

  private:
    int w, h;
    void* display = nullptr;
    void* surface = nullptr;
    void* context = nullptr;
};

// What scene draws in a fresh w by h context of that backend (cleared to
// black, viewport and an orthographic pixel view set up, y up), as RGB bytes.
std::vector<uint8_t> drawnBy(zgl::Renderer renderer, const std::function<void()>& scene,
                             int w = 128, int h = 128);
