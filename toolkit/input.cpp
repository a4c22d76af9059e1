// GLUT input callbacks: store the pointer position, handle the shell's own
// keys, then hand the event to the application's hooks.
#include "toolkit/input.h"

#include <GL/freeglut.h>

#include "toolkit/shell.h"

using namespace zktoolkit;

namespace {
void storePosition(int x, int y) {
    if (_ignoreMouse) return;
    _mouseX = x;
    _mouseY = y;
}
} // namespace

void keyboardDown(unsigned char key, int x, int y) {
    storePosition(x, y);
    preKeyDown(key, 0);
    zktoolkit_keyDown(key, 0);
}

void keyboardUp(unsigned char key, int x, int y) {
    storePosition(x, y);
    zktoolkit_keyUp(key, 0);
}

void specialFunc(int key, int x, int y) {
    storePosition(x, y);
    preKeyDown((unsigned char)(key & 0xff), 1);
    zktoolkit_keyDown(key, 1);
}

void mouseFunc(int, int state, int x, int y) {
    if (_ignoreMouse) {
        if (state == 0)
            ignored_mouseDown(x, y);
        else
            ignored_mouseUp(x, y);
        return;
    }
    storePosition(x, y);
    if (state == 0)
        zktoolkit_mouseDown();
    else
        zktoolkit_mouseUp();
}

void mouseMotionFunc(int x, int y) {
    if (_ignoreMouse) {
        ignored_mouseMove(x, y);
        return;
    }
    storePosition(x, y);
}

void mousePassiveMotionFunc(int x, int y) {
    mouseMotionFunc(x, y);
}

// The cursor calls need a GLUT window; offscreen there is no pointer to hide.
void hideMouse() {
    if (haveGlutWindow) glutSetCursor(GLUT_CURSOR_NONE);
}

void showMouse() {
    if (haveGlutWindow) glutSetCursor(GLUT_CURSOR_INHERIT);
}

namespace zktoolkit {

void preKeyDown(unsigned char key, int special) {
    if ((special && key == 11) || (!special && key == 6)) toggleFullScreen();
}

int mouseX() {
    return _mouseX;
}
int mouseY() {
    return _mouseY;
}
ZPoint mouse() {
    return ZPoint((float)mouseX(), (float)mouseY(), 0);
}
void setMouseX(long x) {
    _mouseX = (int32_t)x;
}
void setMouseY(long y) {
    _mouseY = (int32_t)y;
}
void ignoreMouse(int ignore) {
    _ignoreMouse = ignore;
}

} // namespace zktoolkit
