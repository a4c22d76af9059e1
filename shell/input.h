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
/// A special key released (GLUT reports the release apart).
void specialUpFunc(int key, int x, int y);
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
// Where the mouse was at the previous frame (at its end; in the first frame,
// where it is at the frame's start): mouse() - pmouse() is this frame's move.
int pmouseX();
int pmouseY();
ZPoint pmouse();
void setMouseX(long x);
void setMouseY(long y);
void ignoreMouse(int ignore);
/// The modifiers held with the key whose hook is running (ZInputEvent::kShift,
/// kCtrl, kAlt): GLUT gives Ctrl+Z and Ctrl+Shift+Z the same code. 0 outside
/// the key hooks.
int keyModifiers();

/// The mouse buttons as the hooks and isMouseDown name them.
const int kMouseLeft = 0, kMouseMiddle = 1, kMouseRight = 2;

/// Whether the key is held now: a character (special 0; a letter in either
/// case, or as Ctrl gives it) or a GLUT special key (special 1). A character
/// whose Shift changes while it is held can still read as held until it is
/// pressed and released again (the window reports the changed character).
bool isKeyDown(int key, int special = 0);
/// Whether that button is held now (kMouseLeft, kMouseMiddle, kMouseRight,
/// or GLUT's number of another); any button with -1. The wheel holds none.
bool isMouseDown(int button = -1);

/// Application input hooks, called between frames, never during one. Each
/// does nothing unless the program defines it (see the hooks in shell.h).
///   zktoolkit_keyDown(key, special)  a key pressed: a character, or a GLUT
///                                    special key (special 1) such as F12
///   zktoolkit_keyUp(key, special)    a key released
///   zktoolkit_mouseDown()            any button pressed; mouse() is where
///                                    (each step of the wheel as well, as a
///                                    press of button 3 to 6 and its release)
///   zktoolkit_mouseUp()              any button released
///   zktoolkit_mousePressed(button)   a button pressed (kMouseLeft ...), not
///                                    the wheel; after zktoolkit_mouseDown
///   zktoolkit_mouseReleased(button)  a button released, after zktoolkit_mouseUp
///   zktoolkit_mouseWheel(dx, dy)     one step of the wheel: dy -1 up (away
///                                    from the user), +1 down, as y runs on
///                                    the screen; dx -1 left, +1 right
///   ignored_mouse*(x, y)             the same while ignoreMouse(1) is set:
///                                    the stored position does not move
void zktoolkit_keyDown(int key, int special);
void zktoolkit_keyUp(int key, int special);
void zktoolkit_mouseDown();
void zktoolkit_mouseUp();
void zktoolkit_mousePressed(int button);
void zktoolkit_mouseReleased(int button);
void zktoolkit_mouseWheel(int dx, int dy);
void ignored_mouseMove(int x, int y);
void ignored_mouseDown(int x, int y);
void ignored_mouseUp(int x, int y);

/// Recording and replaying input. Every callback above, and reshape, first
/// asks admitInput whether to go on: it drops the event while window input is
/// held, and otherwise shows it to every observer (run()'s recorder and
/// journal, and those a program adds).
bool admitInput(const ZInputEvent& e);
/// Adds an observer, called with every admitted event before it acts, after
/// the observers added before it. Returns the number that removes it.
int addInputObserver(std::function<void(const ZInputEvent&)> observer);
void removeInputObserver(int id);
/// One observer of the caller's own beside the added ones: each call replaces
/// the one set before (an empty function removes it), never an added one, so
/// --record and the journal still get every event.
void setInputObserver(std::function<void(const ZInputEvent&)> observer);
/// While held, events from the window are dropped, Esc excepted: a replay is
/// giving the input.
void holdWindowInput(bool hold);
/// Hands a recorded event to its callback as if the window had sent it (a
/// held window does not stop it). A reshape goes to reshape().
void deliverInputEvent(const ZInputEvent& e);
/// No observer, no hold, no key or button held (the state at start-up).
void resetInputHooks();

/// Connects the window's keyboard and mouse callbacks to the functions
/// above; run() does it after zktoolkit_init, once the window is open.
void connectWindowInput();

} // namespace zktoolkit
