// zktoolkit::run in the page: the sketch's settings, the canvas's WebGL2
// context with the gles3 backend, then the frames at the browser's
// animation frames (or, for frames=N in the address, N frames as --frames
// paints them). main() returns at once and the page keeps running; the
// command line's outputs (frames, video, recordings) have no place here,
// nor has Esc's end of the program (the page's shell takes Esc for full
// screen).
#include "toolkit/run.h"
#include "toolkit/runsettings.h"

#include <emscripten.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "draw/files.h"
#include "draw/messages.h"
#include "shell/input.h"
#include "shell/shell.h"
#include "web/canvas.h"
#include "web/page.h"
#include "web/view.h"
#include "web/window.h"
#include "zgl/zgl.h"

namespace {

int askedW = 0, askedH = 0;  // RunSettings' window size
bool fillsPage = false;      // RunSettings::fullScreen: the frame is the page's window

EM_JS(int, jsFullScreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(int, jsFramesAsked, (), { return zkShell.framesAsked; });

// The frame takes the canvas's size when it fills the page (full screen
// included), as the desktop's window does; else it keeps the asked size,
// fitted into the canvas.
void followCanvas() {
    const bool fill = fillsPage || jsFullScreen();
    const int w = fill ? web::canvasWidth() : askedW;
    const int h = fill ? web::canvasHeight() : askedH;
    if (w > 0 && h > 0 && (w != zktoolkit::width() || h != zktoolkit::height())) reshape(w, h);
}

void applySettings(const zktoolkit::RunSettings& settings) {
    if (settings.windowWidth < 1 || settings.windowHeight < 1)
        throw std::invalid_argument("RunSettings' window size must be at least 1x1");
    zktoolkit::checkRenderer(settings);
    askedW = settings.windowWidth;
    askedH = settings.windowHeight;
    fillsPage = settings.fullScreen;
    zktoolkit::applyFrameSettings(settings);
}

// The shell on the canvas, its frames started; false after saying why not.
bool startShell(const zktoolkit::RunSettings& settings) {
    applySettings(settings);
    std::string error;
    // The page has WebGL2 alone: gles3 whatever the settings name.
    if (!zgl::chooseRenderer("gles3", &error) || !web::openCanvas(&error)) {
        page::showMessage(error);
        return false;
    }
    if (settings.prepare)
        if (settings.prepare() != 0) return false;
    int canvas[4];
    page::sizeCanvas(askedW, askedH, fillsPage, canvas);
    // frames=N in the address: N frames as --frames paints them offscreen
    // (each frame's clock one frame period), one a call, then no more.
    const bool byCall = jsFramesAsked() > 0;
    web::paintFramesByCall(byCall);
    zktoolkit::haveGlutWindow = !byCall; // the canvas is the shell's window
    zktoolkit_init();
    zktoolkit::connectWindowInput();
    web::setCanvasFollower(followCanvas);
    reshape(fillsPage ? canvas[0] : askedW, fillsPage ? canvas[1] : askedH);
    web::setCanvas(canvas[0], canvas[1], canvas[2], canvas[3]);
    return true;
}

EM_JS(void, jsBegin, (), { zkShell.begin(); });

} // namespace

int zktoolkit::run(int argc, char** argv, const RunSettings& settings) {
    setProgramName(argc > 0 ? argv[0] : nullptr);
    try {
        if (!startShell(settings)) return 1;
    } catch (const std::exception& e) {
        page::showMessage(std::string(programName()) + ": " + shortLine(e.what()));
        return 1;
    }
    jsBegin();
    return 0;
}
