// Input routing: GLUT's keyboard and mouse callbacks, the stored mouse
// position and the application's input hooks.
#pragma once

#include "geom/ZPoint.h"

void keyboardDown(unsigned char key, int x, int y);
void keyboardUp(unsigned char key, int x, int y);
void specialFunc(int key, int x, int y);
void mouseFunc(int button, int state, int x, int y);
void mouseMotionFunc(int x, int y);
void mousePassiveMotionFunc(int x, int y);

// Pointer visibility over the window.
void hideMouse();
void showMouse();

namespace zktoolkit {

// Shell keys: F11 (special) and Ctrl-F (6) toggle full screen.
void preKeyDown(unsigned char key, int special);

int mouseX();
int mouseY();
ZPoint mouse();
void setMouseX(long x);
void setMouseY(long y);
void ignoreMouse(int ignore);

// Application input hooks.
void zktoolkit_keyDown(int key, int special);
void zktoolkit_keyUp(int key, int special);
void zktoolkit_mouseDown();
void zktoolkit_mouseUp();
void ignored_mouseMove(int x, int y);
void ignored_mouseDown(int x, int y);
void ignored_mouseUp(int x, int y);

} // namespace zktoolkit
