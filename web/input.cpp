// What the page's shell (shell.js) calls: keys, buttons and the pointer as
// the desktop's window gives them, and the canvas's size.
#include "web/input.h"

#include <emscripten.h>

#include "shell/input.h"
#include "web/view.h"

namespace {

int heldModifiers = 0;

} // namespace

namespace web {

int keyModifiers() {
    return heldModifiers;
}

} // namespace web

extern "C" {

/// A key pressed (down 1) or released: a character, or a GLUT special key
/// (special 1), with the modifiers held and the pointer's position.
EMSCRIPTEN_KEEPALIVE void zk_key(int down, int key, int special, int modifiers, int x, int y) {
    heldModifiers = modifiers;
    if (special && down)
        specialFunc(key, x, y);
    else if (special)
        specialUpFunc(key, x, y);
    else if (down)
        keyboardDown((unsigned char)key, x, y);
    else
        keyboardUp((unsigned char)key, x, y);
    heldModifiers = 0;
}

/// A button pressed (state 0) or released (1), GLUT's numbers: 0 left, 1
/// middle, 2 right, 3 to 6 the wheel's steps.
EMSCRIPTEN_KEEPALIVE void zk_button(int button, int state, int x, int y) {
    mouseFunc(button, state, x, y);
}

/// The pointer moved, with a button held (pressed 1) or none.
EMSCRIPTEN_KEEPALIVE void zk_motion(int x, int y, int pressed) {
    if (pressed)
        mouseMotionFunc(x, y);
    else
        mousePassiveMotionFunc(x, y);
}

/// The canvas has a new size: w x h CSS pixels, its buffer bw x bh.
EMSCRIPTEN_KEEPALIVE void zk_canvas(int w, int h, int bw, int bh) {
    web::setCanvas(w, h, bw, bh);
    web::followCanvas();
    web::fitFrame();
}

/// The frame pixel under the canvas's CSS point (x, y).
EMSCRIPTEN_KEEPALIVE int zk_frame_x(double x) {
    return web::frameX(x);
}

EMSCRIPTEN_KEEPALIVE int zk_frame_y(double y) {
    return web::frameY(y);
}

} // extern "C"
