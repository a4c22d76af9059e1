// The window the shell runs in, as the shell and its input routing reach
// it: GLUT's on the desktop (shell/glutwindow.cpp), the page's canvas in the
// browser (web/). Only the shell includes this.
#pragma once

namespace zktoolkit::window {

/// Connects the window's frame, reshape and close callbacks.
void connectFrames();
/// Starts the frames: the first comes frameRate ms from now.
void startFrames();
/// Connects the window's keyboard and mouse to the input callbacks.
void connectInput();
/// Shows the frame just drawn.
void present();
/// Full screen, or back to a window of w x h pixels.
void setFullScreen(bool full, int w, int h);
/// The modifiers (ZInputEvent::kShift, kCtrl, kAlt) held with the key event
/// being handled.
int modifiers();
/// Shows or hides the pointer over the window.
void showPointer(bool shown);

} // namespace zktoolkit::window
