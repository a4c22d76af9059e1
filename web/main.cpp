// vux in the browser: the painter on a WebGL2 canvas (gles3, the one backend
// here). The page's script (page.js) starts it with vux_start once the data
// file is loaded and a recording named in the address is fetched; the
// page's shell (shell.js, input.cpp) hands over the canvas's size, keys and
// pointer, as it does for every program on the toolkit.
#include <emscripten.h>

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
#include "web/canvas.h"
#include "web/page.h"
#include "web/view.h"
#include "web/window.h"
#include "zgl/zgl.h"

namespace {

const char* const kMedia = "/media";

ZReplay replay;
bool replayOver = false;
bool replaying = false;

EM_JS(void, jsJournal, (const char* lines), { vuxPage.journal(UTF8ToString(lines)); });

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
    if (!zgl::chooseRenderer("gles3", &error)) {
        page::showMessage(error);
        return false;
    }
    if (!web::openCanvas(&error)) {
        page::showMessage("This browser gives the page no WebGL2 context, which vux paints with.");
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
    web::setCanvasFollower(followCanvas);
    reshape(w, h);
    web::setCanvas(w, h, bw, bh);
}

} // namespace

extern "C" {

/// Starts the painter on a canvas of w x h CSS pixels, its drawing buffer
/// bw x bh, replaying the recording at replayPath first unless it is "".
/// Returns 0, or 1 after showing why the painter cannot start.
EMSCRIPTEN_KEEPALIVE int vux_start(int w, int h, int bw, int bh, const char* replayPath) {
    if (!openPainter()) return 1;
    zktoolkit::addInputObserver(
        [](const ZInputEvent& e) { jsJournal((ZRecorder::line(e) + "\n").c_str()); });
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
    web::paintFramesByCall(true);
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
    if (!web::framesByCall()) return 1;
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

/// 1 once the replay named in the address has painted its last event (a
/// session without one: never).
EMSCRIPTEN_KEEPALIVE int vux_replay_painted() {
    return replaying && replayOver ? 1 : 0;
}

/// The symmetry that strokes begun now get: "off", "mirror", "4" ...
EMSCRIPTEN_KEEPALIVE const char* vux_symmetry() {
    return Symmetry::name(instance ? instance->symmetry : Symmetry::Off);
}

} // extern "C"

int main() {
    return 0;
}
