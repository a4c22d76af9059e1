// The shell's window on the desktop: GLUT's callbacks, timer and window calls.
#include "shell/window.h"

#include <GL/freeglut.h>

#include "shell/frameclock.h"
#include "shell/input.h"
#include "shell/shell.h"

void timerFunc(int) {
    _execute_frame();
    glutTimerFunc(zktoolkit::nextFrameDelay(), timerFunc, 0);
}

namespace zktoolkit::window {

void connectFrames() {
    glutIdleFunc(idle);
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutCloseFunc(windowClosed);
}

void startFrames() {
    glutTimerFunc(frameRate, timerFunc, 0);
}

void connectInput() {
    glutMouseFunc(mouseFunc);
    glutMotionFunc(mouseMotionFunc);
    glutPassiveMotionFunc(mousePassiveMotionFunc);
    glutKeyboardFunc(keyboardDown);
    glutKeyboardUpFunc(keyboardUp);
    glutSpecialFunc(specialFunc);
    // Releases of special keys too, so that isKeyDown knows them.
    glutSpecialUpFunc(specialUpFunc);
}

void present() {
    glutSwapBuffers();
}

void setFullScreen(bool full, int w, int h) {
    if (full) {
        // Without a window manager GLUT's fallback offsets the full-screen
        // window by the window's position; starting from the corner avoids it.
        glutPositionWindow(0, 0);
        glutFullScreen();
    } else {
        glutReshapeWindow(w, h);
        glutPositionWindow(0, 10);
    }
}

int modifiers() {
    return glutGetModifiers();
}

void showPointer(bool shown) {
    glutSetCursor(shown ? GLUT_CURSOR_INHERIT : GLUT_CURSOR_NONE);
}

} // namespace zktoolkit::window
