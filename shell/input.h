/// \file
/// Input routing: the window's keyboard and mouse callbacks, the stored mouse
/// position and the application's input hooks.
#pragma once

#include <functional>

#include "geom/ZPoint.h"

class ZInputEvent;

/// \cond internal
// The window library's callbacks; recorded events reach them too.
void keyboardDown(unsigned char key, int x, int y);
void keyboardUp(unsigned char key, int x, int y);
void specialFunc(int key, int x, int y);
// A special key released (GLUT reports the release apart).
void specialUpFunc(int key, int x, int y);
void mouseFunc(int button, int state, int x, int y);
void mouseMotionFunc(int x, int y);
void mousePassiveMotionFunc(int x, int y);
/// \endcond

/// \addtogroup input
/// @{

/// Hides the pointer over the window (nothing offscreen).
void hideMouse();
/// Shows the pointer over the window again.
void showMouse();

/// @}

namespace zktoolkit {

/// \cond internal
// Shell keys: Esc quits (status 0); F11 (special) and Ctrl-F (6) toggle
// full screen.
void preKeyDown(unsigned char key, int special);
/// \endcond

/// \addtogroup input
/// @{

/// The pointer's last x in window pixels (the frame's units). Until an event
/// tells where the pointer is (mouseSeen() false) the position is the
/// painter's start, (695, 457), whatever the window's size.
int mouseX();
/// The pointer's last y in window pixels (see mouseX).
int mouseY();
/// The pointer's last position, mouseX() and mouseY() (z 0).
ZPoint mouse();
/// Whether an event has told where the pointer is: a move, a button or a key
/// in the window (or replayed). False at start, where mouse() is the
/// painter's start and may lie outside a small window.
bool mouseSeen();
/// Where the mouse was at the previous frame's end (in the first frame,
/// where it is at the frame's start): mouse() - pmouse() is this frame's move.
int pmouseX();
/// The previous frame's y (see pmouseX).
int pmouseY();
/// The previous frame's position (see pmouseX).
ZPoint pmouse();
/// Moves the stored x, as if the pointer were there.
void setMouseX(long x);
/// Moves the stored y, as if the pointer were there.
void setMouseY(long y);
/// Non-zero: mouse events go to the ignored_mouse* hooks and the stored
/// position stays where it is.
void ignoreMouse(int ignore);
/// The modifiers held with the key whose hook is running (ZInputEvent::kShift,
/// kCtrl, kAlt): GLUT gives Ctrl+Z and Ctrl+Shift+Z the same code. 0 outside
/// the key hooks.
int keyModifiers();

/// The mouse buttons as the hooks and isMouseDown name them.
const int kMouseLeft = 0;
/// The middle button (the wheel pressed).
const int kMouseMiddle = 1;
/// The right button.
const int kMouseRight = 2;

/// Whether the key is held now: a character (special 0; a letter in either
/// case, or as Ctrl gives it) or a special key (special 1, kKeyLeft and the
/// others of shell/keys.h). A character whose Shift changes while it is held
/// can still read as held until it is pressed and released again (the window
/// reports the changed character).
bool isKeyDown(int key, int special = 0);
/// Whether that button is held now (kMouseLeft, kMouseMiddle, kMouseRight,
/// or GLUT's number of another); any button with -1. The wheel holds none.
bool isMouseDown(int button = -1);

// Application input hooks, called between frames, never during one. Each
// does nothing unless the program defines it (see the hooks in shell.h).

/// Hook: a key pressed, a character (special 0) or a special key (special 1,
/// named in shell/keys.h: kKeyLeft, kKeyF1 ...).
void zktoolkit_keyDown(int key, int special);
/// Hook: a key released, as zktoolkit_keyDown names it.
void zktoolkit_keyUp(int key, int special);
/// Hook: any button pressed; mouse() is where (each step of the wheel as
/// well, as a press of button 3 to 6 and its release).
void zktoolkit_mouseDown();
/// Hook: any button released.
void zktoolkit_mouseUp();
/// Hook: a button pressed (kMouseLeft ...), not the wheel; after
/// zktoolkit_mouseDown.
void zktoolkit_mousePressed(int button);
/// Hook: a button released, after zktoolkit_mouseUp.
void zktoolkit_mouseReleased(int button);
/// Hook: one step of the wheel: dy -1 up (away from the user), +1 down, as y
/// runs on the screen; dx -1 left, +1 right.
void zktoolkit_mouseWheel(int dx, int dy);
/// Hook: the pointer moved while ignoreMouse(1) is set.
void ignored_mouseMove(int x, int y);
/// Hook: a button pressed while ignoreMouse(1) is set.
void ignored_mouseDown(int x, int y);
/// Hook: a button released while ignoreMouse(1) is set.
void ignored_mouseUp(int x, int y);

/// @}

/// \addtogroup recording
/// @{

/// Recording and replaying input. Every callback above, and reshape, first
/// asks admitInput whether to go on: it drops the event while window input is
/// held, and otherwise shows it to every observer (run()'s recorder and
/// journal, and those a program adds).
bool admitInput(const ZInputEvent& e);
/// Adds an observer, called with every admitted event before it acts, after
/// the observers added before it. Returns the number that removes it.
int addInputObserver(std::function<void(const ZInputEvent&)> observer);
/// Removes the observer addInputObserver numbered id.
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

/// @}

/// \cond internal
// No observer, no hold, no key or button held, no position seen (the state
// at start-up).
void resetInputHooks();

// Connects the window's keyboard and mouse callbacks to the functions
// above; run() does it after zktoolkit_init, once the window is open.
void connectWindowInput();
/// \endcond

} // namespace zktoolkit
