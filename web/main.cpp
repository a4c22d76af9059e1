// vux in the browser: the painter on a WebGL2 canvas (gles3, the one backend
// here). The page's script (page.js) starts it with vux_start once the data
// file is loaded and a recording named in the address is fetched, then hands
// over the window's size, keys and pointer through the other exports.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <string>

#include "app/Global.h"
#include "app/Symmetry.h"
#include "app/mediaLookup.h"
#include "draw/files.h"
#include "draw/media.h"
#include "output/pictures.h"
#include "record/ZRecorder.h"
#include "record/ZReplay.h"
#include "shell/ZInputEvent.h"
#include "shell/input.h"
#include "shell/shell.h"
#include "web/page.h"
#include "web/session.h"
#include "web/view.h"
#include "zgl/zgl.h"

namespace {

const char* const kMedia = "/media";

int heldModifiers = 0;
ZReplay replay;
bool replayOver = false;
bool replaying = false;
// The page paints a replay's frames for a video, one a call, offscreen.
bool makingVideo = false;

// The canvas's WebGL2 context, made current: like the desktop's window, 8
// bits a colour channel, no alpha, no depth buffer, no multisampling; the
// picture stays after it is shown, so the page can read and save it.
bool openCanvas(std::string* error) {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.alpha = false;
    a.depth = false;
    a.stencil = false;
    a.antialias = false;
    a.preserveDrawingBuffer = true;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(page::kCanvas, &a);
    if (context <= 0) {
        *error = "This browser gives the page no WebGL2 context, which vux paints with.";
        return false;
    }
    emscripten_webgl_make_context_current(context);
    return true;
}

// The painter's settings, as app/main.cpp gives them on the desktop.
void applyPainterSettings() {
    zktoolkit::setWindowedSize(160, 120);
    zktoolkit::setTargetFrameRate(0);
    zktoolkit::keepPreviousFrame(false);
    zktoolkit::setSetupFrameShown(true);
    zktoolkit::setPictureName("vux");
}

// The media and the canvas's context, or false after showing why not.
bool openPainter() {
    if (!holdsVuxMedia(kMedia)) {
        page::showMessage("vux's data file (painter.data) holds no stamp images: it is missing "
                          "or damaged; publish the whole build-web/site folder.");
        return false;
    }
    zktoolkit::setMediaDirectory(kMedia);
    std::string error;
    if (!zgl::chooseRenderer("gles3", &error) || !openCanvas(&error)) {
        page::showMessage(error);
        return false;
    }
    applyPainterSettings();
    return true;
}

// A replay as the desktop's window makes it: its events before their
// frames, the page's own input held until the last is handed over. Its
// reshapes give the painter the sizes it was recorded at, fitted into the
// canvas.
void startReplay() {
    replaying = true;
    zktoolkit::holdWindowInput(true);
}

void deliverReplay() {
    if (!replaying || replayOver) return;
    replay.deliverUpTo(zktoolkit::framesRun());
    if (!replay.finished()) return;
    replayOver = true;
    zktoolkit::holdWindowInput(false);
    if (!replay.failure().empty()) page::showMessage(replay.failure());
}

bool paintingEmpty() {
    return !instance || instance->paths.empty();
}

// The painter takes the canvas's size when nothing painted would be lost:
// before the first stroke, after a new style. Until then a painting made at
// another size (replayed, or before the canvas turned) stays whole, fitted.
void followCanvas() {
    const int w = web::canvasWidth(), h = web::canvasHeight();
    if ((replaying && !replayOver) || (w == zktoolkit::width() && h == zktoolkit::height()) ||
        !paintingEmpty())
        return;
    reshape(w, h);
}

// Each frame starts with the replay's events due, then the frame fitted to
// the painter's size as they leave it.
void startFrame() {
    deliverReplay();
    followCanvas();
    web::fitFrame();
}

// The shell started on the canvas: w x h CSS pixels, its buffer bw x bh.
void startShell(int w, int h, int bw, int bh) {
    zktoolkit_init();
    zktoolkit::connectWindowInput();
    zktoolkit::setFrameStartHook(startFrame);
    reshape(w, h);
    web::setCanvas(w, h, bw, bh);
}

} // namespace

namespace web {

int keyModifiers() {
    return heldModifiers;
}

bool replayPainted() {
    return replaying && replayOver;
}

bool framesByCall() {
    return makingVideo;
}

} // namespace web

extern "C" {

/// Starts the painter on a canvas of w x h CSS pixels, its drawing buffer
/// bw x bh, replaying the recording at replayPath first unless it is "".
/// Returns 0, or 1 after showing why the painter cannot start.
EMSCRIPTEN_KEEPALIVE int vux_start(int w, int h, int bw, int bh, const char* replayPath) {
    if (!openPainter()) return 1;
    zktoolkit::addInputObserver(
        [](const ZInputEvent& e) { page::journal(ZRecorder::line(e) + "\n"); });
    std::string path = replayPath;
    std::string error;
    if (!path.empty()) {
        // A recording that does not parse is named with its line; the page
        // paints on without it.
        if (replay.load(path, &error))
            startReplay();
        else
            page::showMessage(error);
    }
    zktoolkit::haveGlutWindow = true; // the canvas is the shell's window
    startShell(w, h, bw, bh);
    return 0;
}

/// Starts the painter for a video of the recording at replayPath on a
/// canvas of w x h pixels: no animation frames, no input of its own; each
/// vux_video_frame paints the next frame. Offscreen, as the desktop paints
/// --video, each frame's clock steps one frame period. Returns the number
/// of frames the video has, or 0 after showing why it cannot be made.
EMSCRIPTEN_KEEPALIVE int vux_start_video(int w, int h, const char* replayPath) {
    std::string error;
    if (!openPainter()) return 0;
    if (!replay.load(replayPath, &error)) {
        page::showMessage(error);
        return 0;
    }
    makingVideo = true;
    startReplay();
    zktoolkit::haveGlutWindow = false;
    startShell(w, h, w, h);
    // The frames the desktop's --video paints (toolkit/replayframes.cpp):
    // through the frame of the last event, that of an Esc that ends the
    // recording left out.
    if (replay.lastFrame() < 0) return 1;
    return replay.lastFrame() + (replay.endsAtEsc() ? 0 : 1);
}

/// Paints the video's next frame into the canvas. Returns 0, or 1 after
/// showing why the frame is not the recorded one (the painter failed, or a
/// line of the recording could not be read).
EMSCRIPTEN_KEEPALIVE int vux_video_frame() {
    if (!makingVideo) return 1;
    try {
        _execute_frame();
    } catch (const std::exception& e) {
        page::showMessage(std::string("vux stopped: ") + zktoolkit::oneLine(e.what()));
        return 1;
    }
    if (replay.failure().empty()) return 0;
    page::showMessage(replay.failure());
    return 1;
}

/// 1 while the replay named in the address is painting, 0 before and
/// after it and when it was refused.
EMSCRIPTEN_KEEPALIVE int vux_replaying() {
    return replaying && !replayOver ? 1 : 0;
}

/// Ends the replay where it is (the page's stop button): the events not
/// yet handed over are dropped, a button the recording holds is released
/// where the pointer is, and the page's own input is taken again.
EMSCRIPTEN_KEEPALIVE void vux_stop_replay() {
    if (!replaying || replayOver) return;
    replayOver = true;
    for (int button = 0; button < 3; button++) {
        if (!zktoolkit::isMouseDown(button)) continue;
        zktoolkit::deliverInputEvent(ZInputEvent::mouseButton(
            zktoolkit::framesRun(), button, 1, zktoolkit::mouseX(), zktoolkit::mouseY()));
    }
    zktoolkit::holdWindowInput(false);
}

/// A key pressed (down 1) or released: a character, or a GLUT special key
/// (special 1), with the modifiers held and the pointer's position.
EMSCRIPTEN_KEEPALIVE void vux_key(int down, int key, int special, int modifiers, int x, int y) {
    heldModifiers = modifiers;
    if (special && down)
        specialFunc(key, x, y);
    else if (special)
        specialUpFunc(key, x, y);
    else if (down)
        keyboardDown((unsigned char)key, x, y);
    else
        keyboardUp((unsigned char)key, x, y);
    heldModifiers = 0;
}

/// A button pressed (state 0) or released (1), GLUT's numbers: 0 left, 1
/// middle, 2 right, 3 to 6 the wheel's steps.
EMSCRIPTEN_KEEPALIVE void vux_button(int button, int state, int x, int y) {
    mouseFunc(button, state, x, y);
}

/// The pointer moved, with a button held (pressed 1) or none.
EMSCRIPTEN_KEEPALIVE void vux_motion(int x, int y, int pressed) {
    if (pressed)
        mouseMotionFunc(x, y);
    else
        mousePassiveMotionFunc(x, y);
}

/// The canvas has a new size: w x h CSS pixels, its buffer bw x bh.
EMSCRIPTEN_KEEPALIVE void vux_reshape(int w, int h, int bw, int bh) {
    web::setCanvas(w, h, bw, bh);
    followCanvas();
    web::fitFrame();
}

/// The frame pixel under the canvas's CSS point (x, y).
EMSCRIPTEN_KEEPALIVE int vux_frame_x(double x) {
    return web::frameX(x);
}

EMSCRIPTEN_KEEPALIVE int vux_frame_y(double y) {
    return web::frameY(y);
}

/// The symmetry that strokes begun now get: "off", "mirror", "4" ...
EMSCRIPTEN_KEEPALIVE const char* vux_symmetry() {
    return Symmetry::name(instance ? instance->symmetry : Symmetry::Off);
}

} // extern "C"

int main() {
    return 0;
}
