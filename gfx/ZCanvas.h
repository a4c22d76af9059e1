/// \file
/// An offscreen canvas: a picture of its own size that every toolkit call
/// draws into between begin() and end() (or inside a ZScopedCanvas), then
/// drawn like an image, read back as pixels or saved as a PNG file.
///
///     ZCanvas layer(200, 100);             // in setup(): needs the GL context
///     {
///         ZScopedCanvas into(layer);       // draws go to the canvas
///         layer.clear(ZColor(0, 0, 0, 0)); // transparent
///         zgl::color4f(1, 0.5f, 0, 1);
///         drawCircle(ZPoint(100, 50), 40); // canvas pixels, origin top-left
///     }                                    // back to the window
///     zgl::color4f(1, 1, 1, 1);            // the tint
///     layer.drawAt(20, 20);
///     layer.save("layer.png");
///
/// Inside, the frame transform is the window's one for the canvas's size:
/// one unit per pixel at z = 0, origin at the canvas's top-left corner, y
/// down; width() and height() of the toolkit stay the window's. The
/// viewport, the matrices and the framebuffer in use before begin() come
/// back at end(). The canvas starts transparent (0, 0, 0, 0) and keeps what
/// is drawn into it until it is cleared. Its alpha is what the current
/// blending leaves there (source-alpha blending, the shell's, multiplies a
/// translucent colour's alpha onto a transparent canvas): clear it opaque
/// to have a canvas show drawings exactly as the window would.
#pragma once

#include <string>

#include "geom/ZColor.h"
#include "geom/ZRect.h"
#include "shell/ZPixels.h"

/// A picture of its own size that the toolkit draws into.
/// \ingroup canvases
class ZCanvas {
  public:
    /// A w x h canvas, transparent, in the current GL context. samples above
    /// 0 draws smooth edges: each pixel keeps that many samples (at most the
    /// driver's GL_MAX_SAMPLES; fewer are taken), resolved to one colour
    /// before the canvas is read or drawn. Throws std::invalid_argument for a
    /// side below 1, std::length_error for a side over the driver's largest
    /// texture or renderbuffer.
    ZCanvas(int w, int h, int samples = 0);
    /// Deletes the canvas's framebuffers and texture (ending it first when begun).
    ~ZCanvas();
    /// Not copyable.
    ZCanvas(const ZCanvas&) = delete;
    /// Not copy-assignable.
    ZCanvas& operator=(const ZCanvas&) = delete;

    /// Width in pixels.
    int width() const { return w; }
    /// Height in pixels.
    int height() const { return h; }
    /// Samples a pixel: 0 for a canvas of one.
    int samples() const { return sampleCount; }

    /// Draws go to the canvas until end(). Throws std::logic_error when the
    /// canvas is already begun.
    void begin();
    /// Back to where drawing went before begin(); nothing when not begun.
    void end();
    /// Whether the canvas is between begin() and end().
    bool drawing() const { return begun; }

    /// Sets every pixel of the canvas to the colour (alpha included),
    /// begun or not; the clear colour in force is kept.
    void clear(const ZColor& c);

    /// Draws the canvas like a ZImage's placed calls, in the caller's units:
    /// at its own size with its top-left corner at (x, y), or stretched to
    /// w x h, turned by angle radians about the anchor (fractions of the
    /// size) that lands at (x, y). The current colour tints it. Not while
    /// the canvas itself is begun (it draws nothing then).
    void drawAt(float x, float y);
    /// Stretched to w x h, turned by angle radians about the anchor.
    void drawAt(float x, float y, float w, float h, float angle = 0, float anchorX = 0,
                float anchorY = 0);
    /// The part source of the canvas (in canvas pixels) over a w x h
    /// rectangle, as ZImage::drawPart.
    void drawPart(const ZRect& source, float x, float y, float w, float h, float angle = 0,
                  float anchorX = 0, float anchorY = 0);

    /// The canvas's pixels, top row first.
    ZPixels pixels() const;
    /// Writes the canvas to path as a PNG file with its alpha. Throws
    /// std::runtime_error naming the file when it cannot be written.
    void save(const std::string& path) const;

  private:
    int w, h, sampleCount;
    // The framebuffer drawn into and its renderbuffer; with samples, a
    // second pair of one sample a pixel that the picture is resolved into
    // for reading (without, the same pair).
    unsigned framebuffer = 0, colour = 0, readFramebuffer = 0, readColour = 0;
    unsigned texture = 0;                 // a copy of the picture for drawing it
    mutable bool resolved = true;         // the read pair shows the picture
    bool textureCurrent = false;          // the copy shows the picture
    bool begun = false;

    // What begin() replaced, put back by end().
    int drawWas = 0, readWas = 0, viewportWas[4] = {0, 0, 0, 0}, modeWas = 0;
    float projectionWas[16], modelviewWas[16];

    void copyToTexture();
    // Resolves the samples into the read pair, if they have changed.
    void resolve() const;
    // A framebuffer with a w x h RGBA8 renderbuffer of that many samples.
    void makeFramebuffer(unsigned* fb, unsigned* rb, int samples);
};
