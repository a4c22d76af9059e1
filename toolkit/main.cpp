// Process entry: read the options, then either paint a recording offscreen
// into files, or open the window (or enter game mode), go full screen and
// run the frame loop until Esc, recording or replaying input if asked.
#include <GL/freeglut.h>
#include <Magick++.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "toolkit/ZCommandLine.h"
#include "toolkit/ZInputEvent.h"
#include "toolkit/ZOffscreenContext.h"
#include "toolkit/ZRecorder.h"
#include "toolkit/ZReplay.h"
#include "toolkit/replayframes.h"
#include "toolkit/zktoolkit.h"

namespace {

bool displayNamed(int argc, char** argv) {
    for (int i = 1; i < argc; i++)
        if (std::strcmp(argv[i], "-display") == 0) return true;
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// Every input event from here on goes to the recorder.
bool startRecording(ZRecorder& recorder, const std::string& path) {
    std::string error;
    if (!recorder.open(path, &error)) {
        std::fprintf(stderr, "vux: cannot record: %s\n", error.c_str());
        return false;
    }
    zktoolkit::setInputObserver([&recorder](const ZInputEvent& e) { recorder.record(e); });
    return true;
}

// --frames: paint the recording offscreen and write every frame.
int renderFrames(const ZCommandLine& options, ZReplay& replay, ZRecorder& recorder) {
    int w = options.width ? options.width : replay.width();
    int h = options.height ? options.height : replay.height();
    if (w == 0 || h == 0) {
        std::fprintf(stderr, "vux: %s records no window size; give one with --size WxH\n",
                     options.replay.c_str());
        return 1;
    }
    // At a size of one's own the recorded reshapes would not fit; the
    // replay warns that the picture differs.
    if (w != replay.width() || h != replay.height()) replay.applyReshapes = false;
    if (!options.record.empty() && !startRecording(recorder, options.record)) return 1;
    try {
        ZOffscreenContext context(w, h); // 8-bit channels, like the window
        return zktoolkit::writeReplayFrames(replay, options.frames);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vux: cannot paint offscreen: %s\n", e.what());
        return 1;
    }
}

// A replay in the window: its events come before their frames, the window's
// own input waits (Esc excepted) until the last one is handed over.
void startReplay(ZReplay& replay, const std::string& path) {
    replay.applyReshapes = false; // the window keeps its own size
    zktoolkit::holdWindowInput(true);
    zktoolkit::setFrameStartHook([&replay, path] {
        static bool over = false;
        if (over) return;
        replay.deliverUpTo(zktoolkit::framesRun());
        if (!replay.finished()) return;
        over = true;
        zktoolkit::holdWindowInput(false);
        std::fprintf(stderr, "vux: the replay of %s is over; the mouse and keys take over\n",
                     path.c_str());
    });
}

} // namespace

int main(int argc, char** argv) {
    ZCommandLine options;
    std::string error;
    if (!options.parse(argc, argv, &error)) {
        std::fprintf(stderr, "vux: %s (vux --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(ZCommandLine::usage(), stdout);
        return 0;
    }
    // A recording is read whole before anything is painted, so a damaged
    // one stops the program at once.
    static ZReplay replay;
    if (!options.replay.empty() && !replay.load(options.replay, &error)) {
        std::fprintf(stderr, "vux: %s\n", error.c_str());
        return 1;
    }
    static ZRecorder recorder; // outlives the exit that Esc makes
    if (!options.frames.empty()) return renderFrames(options, replay, recorder);

    if (!displayNamed(argc, argv)) {
        std::fprintf(stderr, "vux: no display to open a window on (DISPLAY is not set)\n");
        return 1;
    }
    if (!options.record.empty() && !startRecording(recorder, options.record)) return 1;
    if (!options.replay.empty()) startReplay(replay, options.replay);

    Magick::InitializeMagick(*argv);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
    glutInitWindowSize(160, 120);
    glutInitWindowPosition(300, 100);
    bool windowOpen = false;
    // The first argument left after GLUT's own, whatever it is (options
    // included): none of the options contains a g.
    if (zktoolkit::gameModeRequested(argc, argv)) {
        glutGameModeString("1440x900:16@60");
        windowOpen = glutEnterGameMode() != 0 && glutGetWindow() != 0;
        if (!windowOpen)
            std::fprintf(stderr, "vux: game mode 1440x900:16@60 is not available; "
                                 "using a full-screen window instead\n");
    }
    if (!windowOpen) glutCreateWindow(" ");
    zktoolkit::haveGlutWindow = true;
    zktoolkit_init();
    toggleFullScreen();
    glutMainLoop();
    zktoolkit::stop();
    return 0;
}
