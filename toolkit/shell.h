// The application shell: process-wide state, the frame loop and the hooks
// through which the toolkit reaches the application.
#pragma once

#include <cstdint>
#include <functional>

#include "geom/ZPoint.h"

class ZelkFont;

namespace zktoolkit {

// Toolkit state; read through the accessors below.
extern uint32_t frameRate; // ms between the end of one frame and the next
extern int32_t _width, _height;
extern int32_t _ticks;
extern int32_t firstLoop;
extern int32_t fullscreenmode;
extern int32_t _mouseX, _mouseY;
extern int32_t _ignoreMouse;
extern ZelkFont* font;
extern float _friction;
extern float _frequencyRange;

int ticks();
int width();
int height();
ZelkFont* getFont();
float friction();
void setFriction(float f);
float frequencyRange();
void setFrequencyRange(float f);
void zk_frameRate(unsigned long ms);

// Application hooks: the toolkit calls them, the application gives the
// bodies. A program defines the ones it wants; the toolkit's own (weak)
// bodies do nothing, so a sketch needs only setup and loop.
//   setup()  once, on the first frame, inside the frame transform; nothing
//            is drawn by the shell in that frame
//   loop()   every later frame, inside the frame transform (one unit per
//            pixel, origin top-left, y down)
//   stop()   when the frame loop returns (the window closed) before exit
// The input hooks are listed in toolkit/input.h.
void setup();
void loop();
void stop();

// The shared font is made on the first frame by the layer that defines the
// font class: that layer registers its maker and its release here (the
// shell knows the font only by name). Without a maker there is no font.
void setSharedFontMaker(ZelkFont* (*make)(), void (*release)(ZelkFont*));
// Deletes the shared font, if any; the next first frame makes it again (for
// tests and tools that replace the GL context).
void releaseSharedFont();

// The fixed GL state of every frame: texturing, blending and depth test on,
// grey clear colour, identity matrices. Part of zktoolkit_init.
void initGLState();

// Presents the frame: swaps the GLUT window's buffers, or only flushes when
// drawing offscreen (no GLUT window exists).
void swapBuffers();
// True once main has opened a GLUT window or entered game mode.
extern bool haveGlutWindow;

// True when the first argument left after GLUT's own contains the letter g.
bool gameModeRequested(int argc, char** argv);

// Frames run so far, the first (set-up) frame included: the frame number
// that input arriving now is recorded with.
int framesRun();
extern int32_t _framesRun;

// Runs fn once, at the end of the next frame: after the application has
// drawn and before the buffers are swapped, when the back buffer holds
// exactly the picture about to be shown. Queued calls run in order.
void atFrameEnd(std::function<void()> fn);
// Called at the start of every frame, before anything is drawn (a replay
// hands over its input here); an empty function removes it.
void setFrameStartHook(std::function<void()> fn);

// Called at the end of every frame, after the atFrameEnd calls (saves,
// written frames) and before the swap, inside the frame transform: drawing
// that shows in the window only, never in a saved or written picture. An
// empty function removes it.
void setFrameOverlay(std::function<void()> fn);

// The one way the program ends, with status, whatever ends it (Esc, the
// window closing, a stop signal, a failure such as a stamp that does not
// load): every save asked for is written, the flush calls run (signals.h),
// then the process exits with status. Once it has begun nothing ends the
// process with another status: the close hook the window library calls
// from inside exit does nothing then, nor while any other exit runs.
[[noreturn]] void endProgram(int status);
// Ends the program as the user asks it (Esc, the window closing): a save
// asked for is made first (its frame is run and shown), then endProgram.
[[noreturn]] void quit(int status);
// Ends the program after a stop signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT):
// in the window a save asked for is made first, as quit makes it; the
// status is 128 + the signal.
[[noreturn]] void endOnStopSignal();

// Puts the shell back into its start-up state (first frame pending, no ticks,
// mouse at its initial position, default frame rate, no frame or input
// hooks); for tests and tools
// that run frames on demand in one process.
void resetState();

} // namespace zktoolkit

// Entry, callbacks and the frame.
void zktoolkit_init();
void timerFunc(int value);
void _execute_frame();
void display();
void idle();
void windowClosed();
void reshape(int w, int h);
void viewPerspective(float fov);
void viewOrtho();
void toggleFullScreen();
