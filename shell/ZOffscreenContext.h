/// \file
/// An offscreen OpenGL context of a chosen size, without a window or display
/// (EGL on Mesa's surfaceless platform): frames run on demand for tests,
/// benchmarks and rendering to files. Like the GLUT window it has a colour
/// buffer only, no depth buffer, so it draws the same pictures.
#pragma once

#include <string>

/// An offscreen GL context of a chosen size, current while it lives.
/// \ingroup frame
class ZOffscreenContext {
  public:
    /// Makes the context current, sets the shell's fixed GL state and calls
    /// the toolkit's reshape(w, h).
    /// Throws std::runtime_error with the reason when no context can be made,
    /// std::length_error ("WxH is larger than this driver paints offscreen
    /// (at most ...)") for a size over what its textures, renderbuffers or
    /// viewport take.
    /// likeWindow: exactly 8 bits per colour channel and no alpha, as in the
    /// program's window on a 24-bit display, so that frames come out byte for
    /// byte as the window shows them. Otherwise the driver's first RGB
    /// configuration (on Mesa 10 bits a channel, which rounds some blends
    /// differently).
    ZOffscreenContext(int width, int height, bool likeWindow = true);
    /// Releases the frame buffer and destroys the context and its surface.
    ~ZOffscreenContext();
    /// Not copyable.
    ZOffscreenContext(const ZOffscreenContext&) = delete;
    /// Not copy-assignable.
    ZOffscreenContext& operator=(const ZOffscreenContext&) = delete;

    /// The width painted at, in pixels.
    int width() const { return w; }
    /// The height painted at, in pixels.
    int height() const { return h; }

  private:
    int w, h;
    void* display = nullptr;
    void* surface = nullptr;
    void* context = nullptr;
};
