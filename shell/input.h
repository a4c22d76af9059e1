/// \file
/// Input routing: GLUT's keyboard and mouse callbacks, the stored mouse
/// position and the application's input hooks.
#pragma once

#include <functional>

#include "geom/ZPoint.h"

class ZInputEvent;

void keyboardDown(unsigned char key, int x, int y);
void keyboardUp(unsigned char key, int x, int y);
void specialFunc(int key, int x, int y);
void mouseFunc(int button, int state, int x, int y);
void mouseMotionFunc(int x, int y);
void mousePassiveMotionFunc(int x, int y);

/// Pointer visibility over the window.
void hideMouse();
void showMouse();

namespace zktoolkit {

/// Shell keys: Esc quits (status 0); F11 (special) and Ctrl-F (6) toggle
/// full screen.
void preKeyDown(unsigned char key, int special);

int mouseX();
int mouseY();
ZPoint mouse();
void setMouseX(long x);
void setMouseY(long y);
void ignoreMouse(int ignore);
/// The modifiers held with the key whose hook is running (ZInputEvent::kShift,
/// kCtrl, kAlt): GLUT gives Ctrl+Z and Ctrl+Shift+Z the same code. 0 outside
/// the key hooks.
int keyModifiers();

/// Application input hooks, called between frames, never during one. Each
/// does nothing unless the program defines it (see the hooks in shell.h).
///   zktoolkit_keyDown(key, special)  a key pressed: a character, or a GLUT
///                                    special key (special 1) such as F12
///   zktoolkit_keyUp(key, special)    a key released
///   zktoolkit_mouseDown()            any button pressed; mouse() is where
///   zktoolkit_mouseUp()              any button released
///   ignored_mouse*(x, y)             the same while ignoreMouse(1) is set:
///                                    the stored position does not move
void zktoolkit_keyDown(int key, int special);
void zktoolkit_keyUp(int key, int special);
void zktoolkit_mouseDown();
void zktoolkit_mouseUp();
void ignored_mouseMove(int x, int y);
void ignored_mouseDown(int x, int y);
void ignored_mouseUp(int x, int y);

/// Recording and replaying input. Every callback above, and reshape, first
/// asks admitInput whether to go on: it drops the event while window input is
/// held, and otherwise shows it to the observer (a recorder).
bool admitInput(const ZInputEvent& e);
/// Called with every admitted event before it acts; an empty function stops it.
void setInputObserver(std::function<void(const ZInputEvent&)> observer);
/// While held, events from the window are dropped, Esc excepted: a replay is
/// giving the input.
void holdWindowInput(bool hold);
/// Hands a recorded event to its callback as if the window had sent it (a
/// held window does not stop it). A reshape goes to reshape().
void deliverInputEvent(const ZInputEvent& e);
/// No observer, no hold (the state at start-up).
void resetInputHooks();

/// Connects the GLUT window's keyboard and mouse callbacks to the functions
/// above; run() does it after zktoolkit_init, once the window is open.
void connectWindowInput();

} // namespace zktoolkit
