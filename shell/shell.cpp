// Toolkit state, the window's set-up (shell/window.h) and the frame.
#include "shell/shell.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "zgl/zgl.h"
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "shell/ZInputEvent.h"
#include "shell/frameclock.h"
#include "shell/heap.h"
#include "shell/keptframe.h"
#include "shell/multisample.h"
#include "shell/renderer.h"
#include "shell/signals.h"
#include "shell/window.h"

namespace zktoolkit {

uint32_t frameRate = 30;
int32_t _width = 0, _height = 0;
int32_t _ticks = 0;
int32_t firstLoop = 1;
int32_t fullscreenmode = 0;
int32_t _mouseX = 695, _mouseY = 457;
int32_t _pmouseX = 695, _pmouseY = 457;
int32_t _ignoreMouse = 0;
ZelkFont* font = nullptr;
float _friction = 0.99997f;
float _frequencyRange = 50000;
bool haveGlutWindow = false;
int32_t _framesRun = 0;
int32_t _bufferWidth = 0, _bufferHeight = 0;
int32_t _view[4] = {0, 0, 0, 0};

namespace {
ZelkFont* (*makeFont)() = nullptr;
bool ending = false;  // the process is ending: endProgram() or an exit elsewhere
bool exiting = false; // endProgram() has chosen the status
int exitStatus = 0;
bool stopNoticed = false; // idle() has seen the stop signal once
void (*releaseFont)(ZelkFont*) = nullptr;
std::vector<std::function<void()>> frameEndCalls;
std::function<void()> frameStartHook;
std::function<void()> frameOverlay;

// The frame settings (see shell.h), as at start-up.
bool keepPicture = false;
bool keepByCopy = false;
bool setupShown = true;
int windowedW = 160, windowedH = 120;


// The input layer (input.h) is built on the shell, which reaches it only
// through the calls it hands over: until then no observer watches and no
// input is held, so a reshape is admitted and there is nothing to reset.
bool (*inputAdmits)(const ZInputEvent&) = nullptr;
void (*inputReset)() = nullptr;

bool admitInput(const ZInputEvent& e) {
    return inputAdmits ? inputAdmits(e) : true;
}

void resetInputHooks() {
    if (inputReset) inputReset();
}

// Saving pictures is a layer above the shell too; it hands its calls over
// when the first save is asked for, so before that there is none to make.
bool (*savesAsked)() = nullptr;
void (*savesFinish)() = nullptr;
void (*savesForget)() = nullptr;

bool saveAsked() {
    return savesAsked && savesAsked();
}

void finishSaves() {
    if (savesFinish) savesFinish();
}

void forgetSaveRequest() {
    if (savesForget) savesForget();
}

// The frame transform: one unit per pixel at z = 0, origin top-left, y down.
void frameTransform() {
    float w = (float)width();
    zgl::translatef(-w / 2, (float)(height() / 2.0), (float)(-height() / 2.0));
    zgl::scalef(1, -1, 1);
}

// The calls queued so far; those they queue themselves wait for the next frame.
void runFrameEndCalls() {
    std::vector<std::function<void()>> calls;
    calls.swap(frameEndCalls);
    for (auto& call : calls)
        call();
}
} // namespace

void setInputCalls(bool (*admit)(const ZInputEvent&), void (*reset)()) {
    inputAdmits = admit;
    inputReset = reset;
}

void setSaveCalls(bool (*asked)(), void (*finish)(), void (*forget)()) {
    savesAsked = asked;
    savesFinish = finish;
    savesForget = forget;
}

void setSharedFontMaker(ZelkFont* (*make)(), void (*release)(ZelkFont*)) {
    makeFont = make;
    releaseFont = release;
}

void releaseSharedFont() {
    if (font && releaseFont) releaseFont(font);
    font = nullptr;
}

int framesRun() {
    return _framesRun;
}

void atFrameEnd(std::function<void()> fn) {
    frameEndCalls.push_back(std::move(fn));
}

void setFrameStartHook(std::function<void()> fn) {
    frameStartHook = std::move(fn);
}

void setFrameOverlay(std::function<void()> fn) {
    frameOverlay = std::move(fn);
}

int ticks() {
    return _ticks;
}
int width() {
    return _width;
}
int height() {
    return _height;
}
ZelkFont* getFont() {
    return font;
}
float friction() {
    return _friction;
}
void setFriction(float f) {
    _friction = f;
}
float frequencyRange() {
    return _frequencyRange;
}
void setFrequencyRange(float f) {
    _frequencyRange = f;
}
void keepPreviousFrame(bool keep) {
    keepPicture = keep;
    if (!keep) forgetFramePicture();
}

bool keepsPreviousFrame() {
    return keepPicture;
}

void keepFrameByCopy(bool byCopy) {
    keepByCopy = byCopy;
    forgetFramePicture();
}

void setSetupFrameShown(bool shown) {
    setupShown = shown;
}

bool setupFrameShown() {
    return setupShown;
}

void setWindowedSize(int w, int h) {
    if (w <= 0 || h <= 0)
        throw std::invalid_argument("a window of " + std::to_string(w) + "x" + std::to_string(h) +
                                    " pixels: both sides must be at least 1");
    windowedW = w;
    windowedH = h;
}

void setDrawingBuffer(int bufferW, int bufferH, int viewX, int viewY, int viewW, int viewH) {
    _bufferWidth = bufferW;
    _bufferHeight = bufferH;
    _view[0] = viewX;
    _view[1] = viewY;
    _view[2] = viewW;
    _view[3] = viewH;
    zgl::viewport(viewX, viewY, viewW, viewH);
}

int bufferWidth() {
    return _bufferWidth;
}

int bufferHeight() {
    return _bufferHeight;
}

void frameView(int out[4]) {
    for (int i = 0; i < 4; i++)
        out[i] = _view[i];
}

void swapBuffers() {
    zgl::flushBatch(); // gles3's collected draws go out before the frame does
    resolveFrame();
    if (haveGlutWindow)
        window::present();
    else
        zgl::flush();
}

void initGLState() {
    zgl::enable(zgl::TEXTURE_2D);
    zgl::enable(zgl::BLEND);
    zgl::enable(zgl::DEPTH_TEST);
    zgl::lineWidth(1);
    zgl::depthFunc(zgl::LEQUAL);
    zgl::clearDepth(1.0);
    zgl::disable(zgl::DITHER);
    zgl::matrixMode(zgl::PROJECTION);
    zgl::loadIdentity();
    zgl::matrixMode(zgl::MODELVIEW);
    zgl::loadIdentity();
    // The first two frames show grey; the painter switches to black.
    zgl::clearColor(0.5f, 0.5f, 0.5f, 0.0f);
}

bool gameModeRequested(int argc, char** argv) {
    if (argc < 2) return false;
    for (const char* c = argv[1]; *c; c++)
        if (*c == 'g') return true;
    return false;
}

void endProgram(int status) {
    ending = true;
    // Called again while ending (from a flush call or an exit handler): the
    // status chosen first stands, and exit is not entered twice.
    if (exiting) std::_Exit(exitStatus);
    exiting = true;
    exitStatus = status;
    finishSaves();
    runFlushCalls();
#ifdef __SANITIZE_ADDRESS__
    // The leak check at exit would come after the window library's clean-up
    // has unloaded the GL driver, whose allocations could then no longer be
    // told (and suppressed) by their library: checked now, while it is
    // loaded. A leak found ends the program here with the checker's status.
    __lsan_do_leak_check();
#endif
    std::exit(status);
}

void quit(int status) {
    ending = true;
    if (saveAsked()) _execute_frame();
    endProgram(status);
}

void endOnStopSignal() {
    ending = true;
    // Offscreen every frame has run whole before this; in the window a save
    // asked for gets its frame, as Esc gives it.
    if (saveAsked() && haveGlutWindow) _execute_frame();
    endProgram(128 + (stopSignal() ? stopSignal() : SIGTERM));
}

void loadFrameTransform() {
    zgl::loadIdentity();
    frameTransform();
}

void resetState() {
    frameRate = 30;
    _ticks = 0;
    firstLoop = 1;
    _mouseX = _pmouseX = 695;
    _mouseY = _pmouseY = 457;
    _ignoreMouse = 0;
    resetFrameClock();
    keepPicture = keepByCopy = false;
    forgetFramePicture();
    setupShown = true;
    windowedW = 160;
    windowedH = 120;
    _framesRun = 0;
    stopNoticed = false;
    frameEndCalls.clear();
    frameStartHook = nullptr;
    frameOverlay = nullptr;
    forgetSaveRequest();
    resetInputHooks();
    setSamples(0);
    releaseFrameBuffer();
}

} // namespace zktoolkit

void zktoolkit_init() {
    zktoolkit::keepHeapAcrossFrames();
    zktoolkit::chooseRendererFromEnvironment();
    zgl::contextCreated(); // the window's context is current
    zktoolkit::window::connectFrames();
    // The window library's clean-up at exit closes the window and calls the
    // close hook; whoever called exit, and with whatever status, that must
    // not end the process a second time. Registered after the library's own
    // clean-up, so it runs before it.
    static bool registered = false;
    if (!registered) registered = std::atexit([] { zktoolkit::ending = true; }) == 0;

    zktoolkit::window::startFrames();

    zktoolkit::initGLState();
}

namespace zktoolkit {
namespace {

// The first frame's one-time work, inside the frame transform.
void runSetup() {
    firstLoop = 0;
    // Made once per process; a reset of the shell (tests, tools) keeps it.
    if (!font && makeFont) font = makeFont();
    zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
    setup();
}

// The frame's start: cleared, or the picture the last frame left.
void startPicture(bool first) {
    if (keepPicture && !first && restoreFramePicture(bufferWidth(), bufferHeight())) {
        zgl::clear(zgl::DEPTH_BUFFER_BIT);
        return;
    }
    zgl::clear(zgl::COLOR_BUFFER_BIT | zgl::DEPTH_BUFFER_BIT);
}

} // namespace
} // namespace zktoolkit

void _execute_frame() {
    using namespace zktoolkit;
    if (frameStartHook) frameStartHook();
    const bool first = firstLoop;
    tickClock(first);
    if (first) {
        _pmouseX = _mouseX;
        _pmouseY = _mouseY;
    }
    if (first && !setupShown) {
        // The sketch's set-up comes before its first frame is cleared, to
        // the clear colour it may have chosen; that frame is its own.
        zgl::pushMatrix();
        frameTransform();
        runSetup();
        zgl::popMatrix();
    }
    startPicture(first);
    zgl::pushMatrix();
    frameTransform();
    if (first && setupShown) {
        runSetup();
    } else {
        loop();
        _ticks += 1;
    }
    zgl::popMatrix();
    runFrameEndCalls();
    // The window's next back buffer is not this one, and an overlay must not
    // be kept: then the picture is copied before the overlay is drawn.
    if (keepPicture)
        keepFramePicture(bufferWidth(), bufferHeight(), keepByCopy || haveGlutWindow || frameOverlay);
    if (frameOverlay) {
        zgl::pushMatrix();
        frameTransform();
        frameOverlay();
        zgl::popMatrix();
    }
    swapBuffers();
    _pmouseX = _mouseX;
    _pmouseY = _mouseY;
    _framesRun += 1;
}

void display() {}

// GLUT calls it after each round of input and timers: a stop signal is
// acted on here, between frames. The round after the one that saw it first
// still reads the input that came before it (an s pressed just before the
// signal is a save asked for).
void idle() {
    if (!zktoolkit::stopSignal()) return;
    if (zktoolkit::stopNoticed) zktoolkit::endOnStopSignal();
    zktoolkit::stopNoticed = true;
}

// The window is going; its context is still current, so a save asked for
// can still be made. While the process ends anyway the window goes with it.
void windowClosed() {
    if (!zktoolkit::ending) zktoolkit::quit(0);
}

void reshape(int w, int h) {
    // Shown to a recorder; never held back, the window's size is its own.
    zktoolkit::admitInput(ZInputEvent::reshape(zktoolkit::framesRun(), w, h));
    zktoolkit::_width = w;
    zktoolkit::_height = h;
    zktoolkit::setDrawingBuffer(w, h, 0, 0, w, h);
    zktoolkit::matchFrameBuffer(w, h);
    viewPerspective(90);
    zgl::loadIdentity();
}

void viewPerspective(float fov) {
    zgl::matrixMode(zgl::PROJECTION);
    zgl::loadIdentity();
    float aspect = (float)zktoolkit::width() / (float)zktoolkit::height();
    zgl::perspective(fov, aspect, 0.0001, 10000);
    zgl::matrixMode(zgl::MODELVIEW);
}

void viewOrtho() {
    zgl::matrixMode(zgl::PROJECTION);
    zgl::loadIdentity();
    zgl::ortho(0, zktoolkit::width(), -zktoolkit::height(), 0, -10000, 10000);
    zgl::matrixMode(zgl::MODELVIEW);
}

void toggleFullScreen() {
    using zktoolkit::fullscreenmode;
    fullscreenmode = 1 - fullscreenmode;
    if (!zktoolkit::haveGlutWindow) return; // offscreen: only the flag changes
    zktoolkit::window::setFullScreen(fullscreenmode, zktoolkit::windowedW, zktoolkit::windowedH);
}
