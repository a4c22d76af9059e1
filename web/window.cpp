// The shell's window in the browser: the canvas. The page's shell (shell.js)
// hands over its keys, pointer and size (input.cpp's exports); frames follow
// the browser's animation frames at the shell's pace.
#include "shell/window.h"

#include <emscripten.h>

#include <exception>
#include <string>

#include "draw/files.h"
#include "draw/messages.h"
#include "shell/frameclock.h"
#include "shell/shell.h"
#include "web/input.h"
#include "web/page.h"
#include "web/window.h"

namespace {

double nextFrameAt = 0;     // when the next frame may start (ms, page clock)
bool stopped = false;       // a frame failed: the loop no longer paints
bool byCall = false;

void stop(const std::string& why) {
    stopped = true;
    page::showMessage(std::string(zktoolkit::programName()) + " stopped: " + why);
}

// One frame of the shell; false after a failure, which stops the frames
// with one message.
bool paintFrame() {
    if (stopped) return false;
    try {
        _execute_frame();
    } catch (const std::exception& e) {
        stop(zktoolkit::oneLine(e.what()));
        return false;
    } catch (...) {
        stop("an exception escaped the frame");
        return false;
    }
    return true;
}

// One animation frame of the browser: a frame of the shell when its delay
// is over. A frame is started half an animation frame early rather than a
// whole one late.
void animationFrame() {
    if (stopped || emscripten_get_now() < nextFrameAt - 8) return;
    if (!paintFrame()) return;
    nextFrameAt = emscripten_get_now() + zktoolkit::nextFrameDelay();
    page::framePainted(zktoolkit::framesRun());
}

} // namespace

namespace web {

void paintFramesByCall(bool on) {
    byCall = on;
}

bool framesByCall() {
    return byCall;
}

} // namespace web

namespace zktoolkit::window {

void connectFrames() {}

void startFrames() {
    if (byCall) return;
    nextFrameAt = emscripten_get_now() + zktoolkit::frameRate;
    emscripten_set_main_loop(animationFrame, 0, 0);
}

void connectInput() {}

// The browser shows the canvas when the animation frame returns.
void present() {}

void setFullScreen(bool, int, int) {
    page::toggleFullScreen();
}

int modifiers() {
    return web::keyModifiers();
}

void showPointer(bool shown) {
    page::showPointer(shown);
}

} // namespace zktoolkit::window

/// Paints the next frame where frames come one a call (a sketch's page
/// asked for frames=N). Returns 0, or 1 once a frame failed.
extern "C" EMSCRIPTEN_KEEPALIVE int zk_frame() {
    if (!byCall || !paintFrame()) return 1;
    page::framePainted(zktoolkit::framesRun());
    return 0;
}
