/*
 * Draws frames into an offscreen multisampled buffer and blits them down to one sample a pixel in
 * framebuffer 0, the window. setSamples only stores a wish; matchFrameBuffer turns it into a
 * buffer, and the other functions test the file-wide framebuffer name, where 0 means frames go
 * straight to the window. Reads of the picture go through ZResolvedWindowRead, which resolves
 * first and then points the read binding at the window for its scope.
 */
#include "shell/multisample.h"

#include "zgl/zgl.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "draw/ZScopedCapability.h"
#include "draw/ZScopedColorMask.h"

namespace zktoolkit {

namespace {

// Outlives deleteBuffer, so a later matchFrameBuffer can build the buffer again.
int asked = 0;                       // samples asked for
int inUse = 0;                       // samples of the buffer made; 0: none
unsigned framebuffer = 0, colour = 0; // the multisampled buffer
int bufferW = 0, bufferH = 0;

// Zeroing the names and sizes keeps matchFrameBuffer from taking a deleted buffer for a matching
// one.
void deleteBuffer() {
    if (framebuffer) zgl::deleteFramebuffers(1, &framebuffer);
    if (colour) zgl::deleteRenderbuffers(1, &colour);
    framebuffer = colour = 0;
    inUse = 0;
    bufferW = bufferH = 0;
}

// Resolves the rectangle of the multisampled picture into the window's.
void resolveRect(int x, int y, int w, int h) {
    copyResolved(framebuffer, 0, x, y, w, h);
}

} // namespace

void copyResolved(unsigned from, unsigned to, int x, int y, int w, int h) {
    // Draw and read bindings can differ, so each is saved and put back by itself.
    int draw = 0, read = 0;
    zgl::getIntegerv(zgl::DRAW_FRAMEBUFFER_BINDING, &draw);
    zgl::getIntegerv(zgl::READ_FRAMEBUFFER_BINDING, &read);
    {
        // The scissor and colour masks would limit the copy.
        ZScopedCapability scissor(zgl::SCISSOR_TEST, false);
        ZScopedColorMask allChannels(true, true, true, true);
        zgl::bindFramebuffer(zgl::READ_FRAMEBUFFER, from);
        zgl::bindFramebuffer(zgl::DRAW_FRAMEBUFFER, to);
        // Source and destination rectangles are equal because OpenGL does not scale while
        // resolving samples.
        zgl::blitFramebuffer(x, y, x + w, y + h, x, y, x + w, y + h, zgl::COLOR_BUFFER_BIT,
                             zgl::NEAREST);
    }
    zgl::bindFramebuffer(zgl::DRAW_FRAMEBUFFER, (unsigned)draw);
    zgl::bindFramebuffer(zgl::READ_FRAMEBUFFER, (unsigned)read);
}

void setSamples(int samples) {
    // Checked before storing, so a refused count leaves the earlier one in force.
    if (samples < 0 || samples > 64)
        throw std::invalid_argument("samples must be from 0 to 64 (" + std::to_string(samples) +
                                    " asked for)");
    asked = samples;
}

int samplesAsked() {
    return asked;
}

int samplesInUse() {
    return inUse;
}

void matchFrameBuffer(int w, int h) {
    if (asked == 0 || w <= 0 || h <= 0) {
        if (framebuffer) releaseFrameBuffer();
        return;
    }
    int most = 0;
    zgl::getIntegerv(zgl::MAX_SAMPLES, &most);
    // Asking for 16 where the driver allows 8 gives 8; a reported maximum of 0 still gives 1.
    const int samples = std::min(asked, std::max(most, 1));
    // Nothing changed: the storage and the picture in it are kept.
    if (framebuffer && bufferW == w && bufferH == h && inUse == samples) return;
    if (!framebuffer) zgl::genFramebuffers(1, &framebuffer);
    if (!colour) zgl::genRenderbuffers(1, &colour);
    zgl::bindRenderbuffer(zgl::RENDERBUFFER, colour);
    // RGB like the window, which has no alpha: blending reads the same
    // destination alpha (1) in both, and the resolve copies like to like.
    zgl::renderbufferStorageMultisample(zgl::RENDERBUFFER, samples, zgl::RGB8, w, h);
    zgl::bindRenderbuffer(zgl::RENDERBUFFER, 0);
    zgl::bindFramebuffer(zgl::FRAMEBUFFER, framebuffer);
    zgl::framebufferRenderbuffer(zgl::FRAMEBUFFER, zgl::COLOR_ATTACHMENT0, zgl::RENDERBUFFER, colour);
    // On failure the window is bound and the buffer deleted before the throw, so samplesInUse() is
    // 0 afterwards.
    if (zgl::checkFramebufferStatus(zgl::FRAMEBUFFER) != zgl::FRAMEBUFFER_COMPLETE) {
        zgl::bindFramebuffer(zgl::FRAMEBUFFER, 0);
        deleteBuffer();
        throw std::runtime_error("the driver draws no " + std::to_string(w) + "x" +
                                 std::to_string(h) + " frames of " + std::to_string(samples) +
                                 " samples");
    }
    inUse = samples;
    bufferW = w;
    bufferH = h;
    // A new buffer starts black, as a new window does.
    ZScopedCapability scissor(zgl::SCISSOR_TEST, false);
    // The clear colour is global GL state, so it is put back after the black clear.
    float was[4] = {0, 0, 0, 0};
    zgl::getFloatv(zgl::COLOR_CLEAR_VALUE, was);
    zgl::clearColor(0, 0, 0, 1);
    zgl::clear(zgl::COLOR_BUFFER_BIT);
    zgl::clearColor(was[0], was[1], was[2], was[3]);
}

void releaseFrameBuffer() {
    if (!framebuffer) return;
    int draw = 0;
    zgl::getIntegerv(zgl::DRAW_FRAMEBUFFER_BINDING, &draw);
    // Another framebuffer bound for drawing, such as a canvas, stays bound.
    if ((unsigned)draw == framebuffer) zgl::bindFramebuffer(zgl::FRAMEBUFFER, 0);
    deleteBuffer();
}

unsigned frameFramebuffer() {
    return framebuffer;
}

void resolveFrame() {
    if (framebuffer) resolveRect(0, 0, bufferW, bufferH);
}

ZResolvedWindowRead::ZResolvedWindowRead() : ZResolvedWindowRead(0, 0, bufferW, bufferH) {}

ZResolvedWindowRead::ZResolvedWindowRead(int x, int y, int w, int h) {
    // Without a buffer both names would be 0, and the test below would match the window itself.
    if (!framebuffer) return;
    int read = 0;
    zgl::getIntegerv(zgl::READ_FRAMEBUFFER_BINDING, &read);
    if ((unsigned)read != framebuffer) return; // a canvas, or the window already
    readWas = read;
    resolveRect(x, y, w, h);
    // Must follow the resolve, which restores the multisampled read binding when it ends.
    zgl::bindFramebuffer(zgl::READ_FRAMEBUFFER, 0);
}

ZResolvedWindowRead::~ZResolvedWindowRead() {
    // A guard that changed nothing still holds -1, so nested guards leave the outer one's binding
    // alone.
    if (readWas >= 0) zgl::bindFramebuffer(zgl::READ_FRAMEBUFFER, (unsigned)readWas);
}

} // namespace zktoolkit
