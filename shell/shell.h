/// \file
/// The application shell: process-wide state, the frame loop and the hooks
/// through which the toolkit reaches the application.
#pragma once

#include <cstdint>
#include <functional>

#include "geom/ZPoint.h"

class ZInputEvent;
class ZelkFont;

/// The toolkit: the frame loop and its hooks, input, shapes, text and the
/// rest of the sketch API (zk.h brings it all).
namespace zktoolkit {

/// \cond internal
// Toolkit state; read through the accessors below.
extern uint32_t frameRate; // ms between the end of one frame and the next
extern int32_t _width, _height;
extern int32_t _ticks;
extern int32_t firstLoop;
extern int32_t fullscreenmode;
extern int32_t _mouseX, _mouseY;
extern int32_t _pmouseX, _pmouseY; // the mouse position at the previous frame's end
extern int32_t _ignoreMouse;
extern ZelkFont* font;
extern float _friction;
extern float _frequencyRange;
/// \endcond

/// \addtogroup frame
/// @{

/// The loop() calls so far: the frame counter, advanced after each loop().
int ticks();
/// The frame's width in pixels (the window's, or the offscreen size).
int width();
/// The frame's height in pixels.
int height();
/// The toolkit's shared font (media/usethis.ttf at 160 px), made on the
/// first frame; null before it.
ZelkFont* getFont();
/// A tuning value (0.99997 at start) offered to sketches; the toolkit does not read it.
float friction();
/// Sets friction().
void setFriction(float f);
/// A tuning value (50000 at start) offered to sketches; the toolkit does not read it.
float frequencyRange();
/// Sets frequencyRange().
void setFrequencyRange(float f);
/// Frames start ms milliseconds after the previous one ended (30 at start);
/// this also ends a target frame rate set with setTargetFrameRate.
void zk_frameRate(unsigned long ms);

/// Frames start 1/fps seconds apart, however long each takes to draw (one
/// that takes longer delays the next only by that much). 0 goes back to
/// zk_frameRate's delay. Throws std::invalid_argument for a rate that is not
/// a finite number from 0 to 1000.
void setTargetFrameRate(double fps);
/// The target set, or 0 when frames follow zk_frameRate's delay.
double targetFrameRate();
/// Seconds between the start of the previous frame and this one, and from
/// the first frame's start to this one's (0 in the first frame, whose
/// deltaTime is one frame period). In the window they are measured; offscreen
/// (--frames, --video, tests) every frame lasts exactly one period, 1 /
/// targetFrameRate() or else zk_frameRate's delay, so frames are the same in
/// every run.
double deltaTime();
/// Seconds from the first frame's start to this one's (see deltaTime).
double elapsed();

/// Whether each frame starts from the picture the previous one left instead
/// of a cleared one (off at start). In the double-buffered window the picture
/// is copied at the end of the frame, before the window-only overlay, and
/// drawn back at the start of the next; offscreen the surface keeps it
/// (copied there too while a frame overlay is set).
/// The first frame, and the first after a change of window size, clears.
void keepPreviousFrame(bool keep);
/// Whether frames keep the previous picture (keepPreviousFrame).
bool keepsPreviousFrame();
/// Draws the kept picture back from its copy offscreen too, as the window
/// does (for tests of the window's way).
void keepFrameByCopy(bool byCopy);

/// Whether the first frame is the set-up frame of its own, as the painter
/// has it (on at start): setup() runs in a frame that draws nothing else and
/// ticks() does not advance. Off (a sketch's way, see RunSettings), the first
/// frame runs setup() before the frame is cleared and then loop(), so the
/// first frame shown and written is the sketch's own drawing.
void setSetupFrameShown(bool shown);
/// Whether the first frame is a set-up frame of its own (setSetupFrameShown).
bool setupFrameShown();

/// The size the window takes when full screen is left (F11, Ctrl-F): 160 by
/// 120 at start; run() sets a sketch's window size.
void setWindowedSize(int w, int h);

// Application hooks: the toolkit calls them, the application gives the
// bodies. A program defines the ones it wants; the toolkit's own (weak)
// bodies do nothing, so a sketch needs only setup and loop.
//   setup()  once, on the first frame, inside the frame transform; nothing
//            is drawn by the shell in that frame (without a set-up frame of
//            its own, see setSetupFrameShown, before that frame is cleared)
//   loop()   every later frame (without a set-up frame: every frame),
//            inside the frame transform (one unit per pixel, origin
//            top-left, y down)
//   stop()   when the frame loop returns, before exit: after the last
//            frame of an offscreen run (not after a stop signal or an
//            escaped exception); the window's loop ends the program itself
// The input hooks are listed in shell/input.h.

/// The sketch's set-up: called once, on the first frame, inside the frame transform.
void setup();
/// The sketch's drawing: called every frame after set-up, one unit a pixel, y down.
void loop();
/// The sketch's last call: when the frame loop returns, before the program exits.
void stop();

/// @}

/// \cond internal
// The shell's plumbing between the layers, its window callbacks and what
// tests and tools reach into: no part of a sketch's API.

/// The drawing buffer the frame is shown in. By default (and after every
/// reshape) it is the window's own pixels. A denser one, a page's canvas at
/// the screen's pixel ratio, shows the frame scaled into its rectangle
/// (viewX, viewY, viewW, viewH), counted from the buffer's lower left: the
/// frame's units stay the window's pixels, read-backs read the buffer's
/// pixels that cover a window pixel, whole-window reads the whole buffer.
void setDrawingBuffer(int bufferW, int bufferH, int viewX, int viewY, int viewW, int viewH);
int bufferWidth();
int bufferHeight();
/// The frame's rectangle in the buffer: x, y (lower left), width, height.
void frameView(int out[4]);

/// The shared font is made on the first frame by the layer that defines the
/// font class: that layer registers its maker and its release here (the
/// shell knows the font only by name). Without a maker there is no font.
void setSharedFontMaker(ZelkFont* (*make)(), void (*release)(ZelkFont*));
/// Deletes the shared font, if any; the next first frame makes it again (for
/// tests and tools that replace the GL context).
void releaseSharedFont();

/// The input layer (input.h), which is built on the shell, hands over the
/// calls the shell makes into it: admit, which every reshape is shown to
/// (admitInput), and reset, which resetState runs (resetInputHooks).
void setInputCalls(bool (*admit)(const ZInputEvent&), void (*reset)());

/// The layer that saves pictures (pictures.h) hands over the calls that
/// quit, endOnStopSignal and resetState make into it: whether a save waits
/// for the end of the next frame, waiting for every save to be written, and
/// dropping a save that waits.
void setSaveCalls(bool (*asked)(), void (*finish)(), void (*forget)());

/// The fixed GL state of every frame: texturing, blending and depth test on,
/// grey clear colour, identity matrices. Part of zktoolkit_init.
void initGLState();

/// Presents the frame: swaps the GLUT window's buffers, or only flushes when
/// drawing offscreen (no GLUT window exists).
void swapBuffers();
/// True once main has opened a GLUT window or entered game mode.
extern bool haveGlutWindow;

/// True when the first argument left after GLUT's own contains the letter g.
bool gameModeRequested(int argc, char** argv);

extern int32_t _framesRun;
/// \endcond

/// \addtogroup recording
/// @{

/// Frames run so far, the first (set-up) frame included: the frame number
/// that input arriving now is recorded with.
int framesRun();

/// @}

/// \addtogroup frame
/// @{

/// Runs fn once, at the end of the next frame: after the application has
/// drawn and before the buffers are swapped, when the back buffer holds
/// exactly the picture about to be shown. Queued calls run in order.
void atFrameEnd(std::function<void()> fn);
/// Called at the start of every frame, before anything is drawn (a replay
/// hands over its input here); an empty function removes it.
void setFrameStartHook(std::function<void()> fn);

/// Called at the end of every frame, after the atFrameEnd calls (saves,
/// written frames) and before the swap, inside the frame transform: drawing
/// that shows in the window only, never in a saved or written picture. An
/// empty function removes it.
void setFrameOverlay(std::function<void()> fn);

/// The one way the program ends, with status, whatever ends it (Esc, the
/// window closing, a stop signal, a failure such as a stamp that does not
/// load): every save asked for is written, the flush calls run (signals.h),
/// then the process exits with status. Once it has begun nothing ends the
/// process with another status: the close hook the window library calls
/// from inside exit does nothing then, nor while any other exit runs.
[[noreturn]] void endProgram(int status);
/// Ends the program as the user asks it (Esc, the window closing): a save
/// asked for is made first (its frame is run and shown), then endProgram.
[[noreturn]] void quit(int status);

/// @}

/// \cond internal
/// Ends the program after a stop signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT):
/// in the window a save asked for is made first, as quit makes it; the
/// status is 128 + the signal.
[[noreturn]] void endOnStopSignal();

/// Puts the shell back into its start-up state (first frame pending, no ticks,
/// mouse at its initial position, default frame rate and clock, a set-up
/// frame of its own, frames cleared, no frame or input hooks); for tests and tools
/// that run frames on demand in one process.
void resetState();

/// Replaces the model-view matrix with the frame's transform as a frame
/// starts with it (one unit per pixel at z = 0, origin top-left, y down).
void loadFrameTransform();
/// \endcond

} // namespace zktoolkit

/// \cond internal
/// Entry, callbacks and the frame. zktoolkit_init connects the window's frame
/// callbacks and its reshape; zktoolkit::connectWindowInput (input.h) its
/// keyboard and mouse.
void zktoolkit_init();
void timerFunc(int value);
void _execute_frame();
void display();
void idle();
void windowClosed();
void reshape(int w, int h);
void viewPerspective(float fov);
void viewOrtho();
/// \endcond

/// \ingroup frame
/// Leaves full screen or goes back to it, as F11 and Ctrl-F do.
void toggleFullScreen();
