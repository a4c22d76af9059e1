/*
 * Draws into an offscreen framebuffer and hands the picture on as a textured quad, pixels or a PNG
 * file. Drawing lands in the draw framebuffer; with samples, resolve() carries it to a second
 * framebuffer of one sample a pixel, and without them both are the same one. Reading back starts
 * from that second framebuffer, and drawPart() samples a texture copied from it. Two flags,
 * dropped by begin() and clear(), keep these copies from being repeated while the picture is
 * unchanged. Every call needs the GL context that was current at construction.
 */
#include "gfx/ZCanvas.h"

#include "zgl/zgl.h"

#include <algorithm>
#include <stdexcept>

#include "draw/ZScopedCapability.h"
#include "draw/ZScopedColorMask.h"
#include "draw/ZScopedTextureBinding.h"
#include "gfx/ZImageQuad.h"
#include "shell/imagefile.h"
#include "shell/multisample.h"
#include "shell/pixels.h"

namespace {

// Binds fb for drawing and reading for the guard's scope; the bindings
// before come back after.
class BoundFramebuffer {
  public:
    // Draw and read bindings are kept apart because they may differ, while binding to FRAMEBUFFER
    // replaces both.
    explicit BoundFramebuffer(unsigned fb) {
        zgl::getIntegerv(zgl::DRAW_FRAMEBUFFER_BINDING, &draw);
        zgl::getIntegerv(zgl::READ_FRAMEBUFFER_BINDING, &read);
        zgl::bindFramebuffer(zgl::FRAMEBUFFER, fb);
    }
    ~BoundFramebuffer() {
        zgl::bindFramebuffer(zgl::DRAW_FRAMEBUFFER, (unsigned)draw);
        zgl::bindFramebuffer(zgl::READ_FRAMEBUFFER, (unsigned)read);
    }
    BoundFramebuffer(const BoundFramebuffer&) = delete;
    BoundFramebuffer& operator=(const BoundFramebuffer&) = delete;

  private:
    int draw = 0, read = 0;
};

// Throws std::length_error unless the driver takes a w x h renderbuffer and
// texture.
void checkSize(int w, int h) {
    int texture = 0, renderbuffer = 0;
    zgl::getIntegerv(zgl::MAX_TEXTURE_SIZE, &texture);
    zgl::getIntegerv(zgl::MAX_RENDERBUFFER_SIZE, &renderbuffer);
    // The smaller limit counts when both are known: 16384 and 8192 give 8192. If one query leaves
    // 0 the other decides, and if both do, nothing is refused here.
    int limit = texture > 0 && renderbuffer > 0 ? std::min(texture, renderbuffer)
                                                : std::max(texture, renderbuffer);
    if (limit > 0 && (w > limit || h > limit))
        throw std::length_error("a " + std::to_string(w) + "x" + std::to_string(h) +
                                " canvas is larger than this driver draws (a side may be at most " +
                                std::to_string(limit) + ")");
}

} // namespace

ZCanvas::ZCanvas(int width, int height, int samples) : w(width), h(height), sampleCount(0) {
    if (w < 1 || h < 1)
        throw std::invalid_argument("a canvas needs sides of at least 1 pixel (" +
                                    std::to_string(w) + "x" + std::to_string(h) + " asked for)");
    checkSize(w, h);
    if (samples > 0) {
        int most = 0;
        zgl::getIntegerv(zgl::MAX_SAMPLES, &most);
        // Asking for 16 where the driver offers 8 gives 8; a driver offering none gives a plain
        // canvas with one shared framebuffer.
        sampleCount = std::min(samples, std::max(most, 0));
    }
    try {
        makeFramebuffer(&readFramebuffer, &readColour, 0);
        if (sampleCount > 0)
            makeFramebuffer(&framebuffer, &colour, sampleCount);
        else
            framebuffer = readFramebuffer, colour = readColour;
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the read pair is released
        // here when the multisampled pair fails. A pair that failed in makeFramebuffer() has
        // already been deleted and zeroed there, which the tests for 0 rely on.
        if (readFramebuffer) zgl::deleteFramebuffers(1, &readFramebuffer);
        if (readColour) zgl::deleteRenderbuffers(1, &readColour);
        throw;
    }
    // New renderbuffer storage has undefined contents until it is cleared.
    clear(ZColor(0, 0, 0, 0));
}

void ZCanvas::makeFramebuffer(unsigned* fb, unsigned* rb, int samples) {
    zgl::genRenderbuffers(1, rb);
    zgl::bindRenderbuffer(zgl::RENDERBUFFER, *rb);
    if (samples > 0)
        zgl::renderbufferStorageMultisample(zgl::RENDERBUFFER, samples, zgl::RGBA8, w, h);
    else
        zgl::renderbufferStorage(zgl::RENDERBUFFER, zgl::RGBA8, w, h);
    zgl::bindRenderbuffer(zgl::RENDERBUFFER, 0);
    zgl::genFramebuffers(1, fb);
    // The guard's block closes before the failure path, so the caller's framebuffers are bound
    // again by the time this one is deleted.
    bool complete;
    {
        BoundFramebuffer bound(*fb);
        zgl::framebufferRenderbuffer(zgl::FRAMEBUFFER, zgl::COLOR_ATTACHMENT0, zgl::RENDERBUFFER, *rb);
        complete = zgl::checkFramebufferStatus(zgl::FRAMEBUFFER) == zgl::FRAMEBUFFER_COMPLETE;
    }
    if (complete) return;
    zgl::deleteFramebuffers(1, fb);
    zgl::deleteRenderbuffers(1, rb);
    *fb = *rb = 0;
    throw std::runtime_error("the driver cannot draw into a " + std::to_string(w) + "x" +
                             std::to_string(h) + " canvas" +
                             (samples > 0 ? " of " + std::to_string(samples) + " samples" : ""));
}

void ZCanvas::resolve() const {
    // Called during drawing, this leaves the flag false, so each read between begin() and end()
    // copies the samples afresh.
    if (resolved) return;
    // While begun, later draws change the samples again without telling.
    resolved = !begun;
    if (framebuffer != readFramebuffer) zktoolkit::copyResolved(framebuffer, readFramebuffer, 0, 0, w, h);
}

ZCanvas::~ZCanvas() {
    // Puts the caller's framebuffer, viewport and matrices back before the names they replaced are
    // deleted.
    end();
    if (texture) zgl::deleteTextures(1, &texture);
    // Without samples both pairs hold the same names, which must be deleted only once.
    if (framebuffer != readFramebuffer) {
        zgl::deleteFramebuffers(1, &framebuffer);
        zgl::deleteRenderbuffers(1, &colour);
    }
    zgl::deleteFramebuffers(1, &readFramebuffer);
    zgl::deleteRenderbuffers(1, &readColour);
}

void ZCanvas::begin() {
    if (begun) throw std::logic_error("the canvas is already begun");
    // All state is read before any of it is changed. Only the top matrix of each stack is saved,
    // so matrices pushed while drawing must be popped before end().
    zgl::getIntegerv(zgl::DRAW_FRAMEBUFFER_BINDING, &drawWas);
    zgl::getIntegerv(zgl::READ_FRAMEBUFFER_BINDING, &readWas);
    zgl::getIntegerv(zgl::VIEWPORT, viewportWas);
    zgl::getIntegerv(zgl::MATRIX_MODE, &modeWas);
    zgl::getFloatv(zgl::PROJECTION_MATRIX, projectionWas);
    zgl::getFloatv(zgl::MODELVIEW_MATRIX, modelviewWas);
    zgl::bindFramebuffer(zgl::FRAMEBUFFER, framebuffer);
    zgl::viewport(0, 0, w, h);
    // The shell's frame transform for a w x h window: a 90 degree view whose
    // plane z = 0 shows one unit per pixel, origin top-left, y down.
    zgl::matrixMode(zgl::PROJECTION);
    zgl::loadIdentity();
    zgl::perspective(90, (double)w / (double)h, 0.0001, 10000);
    zgl::matrixMode(zgl::MODELVIEW);
    zgl::loadIdentity();
    // For 200 x 100, the point (0, 0) lands at (-100, 50, -50). At depth 50 a 90 degree view
    // reaches 50 up and, at aspect 2, 100 to the side, so that is exactly the top-left corner.
    zgl::translatef(-(float)w / 2, (float)(h / 2.0), (float)(-h / 2.0));
    zgl::scalef(1, -1, 1);
    begun = true;
    textureCurrent = false;
    resolved = false;
}

void ZCanvas::end() {
    if (!begun) return;
    begun = false;
    zgl::bindFramebuffer(zgl::DRAW_FRAMEBUFFER, (unsigned)drawWas);
    zgl::bindFramebuffer(zgl::READ_FRAMEBUFFER, (unsigned)readWas);
    zgl::viewport(viewportWas[0], viewportWas[1], viewportWas[2], viewportWas[3]);
    zgl::matrixMode(zgl::PROJECTION);
    zgl::loadMatrixf(projectionWas);
    zgl::matrixMode(zgl::MODELVIEW);
    zgl::loadMatrixf(modelviewWas);
    // Comes last, since loading the two matrices changes the mode.
    zgl::matrixMode((zgl::Enum)modeWas);
}

void ZCanvas::clear(const ZColor& c) {
    BoundFramebuffer bound(framebuffer);
    // GL's clear obeys the scissor box and the colour mask, either of which could leave pixels or
    // channels untouched.
    ZScopedCapability scissor(zgl::SCISSOR_TEST, false);
    ZScopedColorMask allChannels(true, true, true, true);
    float was[4] = {0, 0, 0, 0};
    zgl::getFloatv(zgl::COLOR_CLEAR_VALUE, was);
    zgl::clearColor(c.r, c.g, c.b, c.a);
    zgl::clear(zgl::COLOR_BUFFER_BIT);
    zgl::clearColor(was[0], was[1], was[2], was[3]);
    textureCurrent = false;
    resolved = false;
}

void ZCanvas::copyToTexture() {
    ZScopedTextureBinding binding;
    // Made once and reused, as the canvas never changes size.
    if (!texture) {
        zgl::genTextures(1, &texture);
        zgl::bindTexture(zgl::TEXTURE_2D, texture);
        zgl::texImage2D(zgl::TEXTURE_2D, 0, zgl::RGBA, w, h, 0, zgl::RGBA, zgl::UNSIGNED_BYTE,
                        nullptr);
        // The default minifying filter expects mipmaps, and this texture has only level 0.
        zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::LINEAR);
        zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::LINEAR);
        zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_S, zgl::CLAMP_TO_EDGE);
        zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_T, zgl::CLAMP_TO_EDGE);
    }
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    // Must come before the copy, which reads the single-sample framebuffer.
    resolve();
    BoundFramebuffer bound(readFramebuffer);
    zgl::copyTexSubImage2D(zgl::TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    textureCurrent = true;
}

void ZCanvas::drawAt(float x, float y) {
    drawAt(x, y, (float)w, (float)h);
}

void ZCanvas::drawAt(float x, float y, float dw, float dh, float angle, float anchorX,
                     float anchorY) {
    drawPart(ZRect(0, 0, (float)w, (float)h), x, y, dw, dh, angle, anchorX, anchorY);
}

void ZCanvas::drawPart(const ZRect& source, float x, float y, float dw, float dh, float angle,
                       float anchorX, float anchorY) {
    if (begun) return; // a canvas cannot sample itself while drawn into
    if (!textureCurrent) copyToTexture();
    // Texture coordinates in canvas pixels (a side of 1), then scaled to the
    // texture; its rows are stored bottom first, so t runs up from 1.
    ZImageQuad q = placeImageQuad(1, (float)w, (float)h, source, x, y, dw, dh, angle, anchorX,
                                  anchorY);
    ZScopedTextureBinding binding;
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    zgl::begin(zgl::QUADS);
    for (int i = 0; i < 4; i++) {
        // On a 200 x 100 canvas, pixel position (50, 25) becomes s = 0.25, t = 0.75.
        zgl::texCoord2f(q.texCoords[2 * i] / (float)w, 1 - q.texCoords[2 * i + 1] / (float)h);
        zgl::vertex2f(q.corners[2 * i], q.corners[2 * i + 1]);
    }
    zgl::end();
}

ZPixels ZCanvas::pixels() const {
    // Brings the read framebuffer up to date first, so this also works between begin() and end()
    // and then gives what has been drawn so far.
    resolve();
    BoundFramebuffer bound(readFramebuffer);
    return zktoolkit::readPixelsRGBA(w, h);
}

void ZCanvas::save(const std::string& path) const {
    std::string reason;
    if (!zktoolkit::savePng(path, pixels(), &reason))
        throw std::runtime_error("cannot save the canvas to " + path + ": " + reason);
}
