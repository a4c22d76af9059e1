/*
 * Keeps the canvas's CSS and buffer sizes and maps between them and the program's frame.
 * setCanvas() stores the sizes and refits; fitFrame() hands the shell a centred view, which
 * frameX() and frameY() read back to turn pointer positions into frame pixels. A change of the
 * frame's size therefore needs another fitFrame().
 */
#include "web/view.h"

#include <algorithm>
#include <cmath>

#include "draw/screenfont.h"
#include "shell/shell.h"

namespace {

int cssW = 0, cssH = 0, bufferW = 0, bufferH = 0;
void (*follower)() = nullptr;

} // namespace

namespace web {

void setCanvas(int w, int h, int bw, int bh) {
    cssW = w;
    cssH = h;
    bufferW = bw;
    bufferH = bh;
    fitFrame();
}

int canvasWidth() {
    return cssW;
}

int canvasHeight() {
    return cssH;
}

void setCanvasFollower(void (*follow)()) {
    follower = follow;
}

void followCanvas() {
    if (follower) follower();
}

void fitFrame() {
    const int w = zktoolkit::width(), h = zktoolkit::height();
    if (w <= 0 || h <= 0 || bufferW <= 0 || bufferH <= 0) return;
    if (w == cssW && h == cssH) {
        zktoolkit::setDrawingBuffer(bufferW, bufferH, 0, 0, bufferW, bufferH);
        setScreenFontScale((float)bufferW / w);
        return;
    }
    // The tighter side decides: a 100 x 100 frame in an 800 x 400 buffer gets scale 4, a 400 x 400
    // view at (200, 0).
    const double scale = std::min((double)bufferW / w, (double)bufferH / h);
    const int vw = std::max(1, (int)std::lround(w * scale));
    const int vh = std::max(1, (int)std::lround(h * scale));
    zktoolkit::setDrawingBuffer(bufferW, bufferH, (bufferW - vw) / 2, (bufferH - vh) / 2, vw, vh);
    setScreenFontScale((float)vw / w);
}

// The frame's rectangle in the buffer, measured from the top; the CSS point
// goes to the buffer's pixels, then into the frame.
int frameX(double x) {
    int view[4];
    zktoolkit::frameView(view);
    if (cssW <= 0 || view[2] <= 0) return (int)std::floor(x);
    const double bx = x * bufferW / cssW;
    // floor, not a cast, so a point just left of the frame gives -1 instead of 0.
    return (int)std::floor((bx - view[0]) * zktoolkit::width() / view[2]);
}

int frameY(double y) {
    int view[4];
    zktoolkit::frameView(view);
    if (cssH <= 0 || view[3] <= 0) return (int)std::floor(y);
    const double by = y * bufferH / cssH;
    // The view's y counts from the buffer's bottom, the pointer's from the top.
    const int top = bufferH - view[1] - view[3];
    return (int)std::floor((by - top) * zktoolkit::height() / view[3]);
}

} // namespace web
