// zktoolkit::run: read the options, then either paint frames offscreen into
// files, or open the window (or enter game mode), go full screen and run the
// frame loop until Esc, recording or replaying input if asked.
#include "toolkit/run.h"

#include <GL/freeglut.h>
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>

#include "toolkit/ZCommandLine.h"
#include "shell/ZInputEvent.h"
#include "record/ZJournal.h"
#include "shell/ZOffscreenContext.h"
#include "record/ZRecorder.h"
#include "record/ZReplay.h"
#include "draw/files.h"
#include "draw/messages.h"
#include "toolkit/sharelink.h"
#include "output/pictures.h"
#include "toolkit/renderoutputs.h"
#include "shell/imagefile.h"
#include "shell/signals.h"
#include "toolkit/runsettings.h"
#include "toolkit/zktoolkit.h"
#include "shell/renderer.h"

namespace {

const char* const kGenericUsage =
    " [g] [--record FILE] [--replay FILE] [--frames DIR] [--video FILE [--fps N] [--force]]\n"
    "       [--count N] [--size WxH]\n"
    "\n"
    "  --record FILE   write every input event to FILE as it arrives\n"
    "  --replay FILE   play the recording in FILE back, then hand over to the\n"
    "                  mouse and keys; FILE may be a link (--link) or its #r=...\n"
    "  --link FILE     print the link that holds the recording in FILE, for the\n"
    "                  page at --base URL (http://127.0.0.1:8080/ if not given)\n"
    "  --frames DIR    paint offscreen, without a window or display, and write\n"
    "                  every frame as DIR/000001.png, DIR/000002.png ...: the\n"
    "                  frames of --replay FILE (--count N of them: past its\n"
    "                  end without input), else --count N frames\n"
    "  --video FILE    like --frames, into a video made by the ffmpeg program\n"
    "                  (FILE ending in .mp4 or .gif); --fps N frames a second (30);\n"
    "                  --force replaces an existing FILE\n"
    "  --size WxH      with --frames or --video: the size to paint at\n"
    "  --from-menu     started from the desktop's menu: pictures go to the\n"
    "                  user's pictures folder\n"
    "  --help, -h      print this and exit\n"
    "  --version       print the version and exit\n"
    "A first argument containing the letter g asks for game mode 1440x900:16@60.\n"
    "Keys: Esc quits; F11 or Ctrl-F leave full screen and go back.\n";

// What --help prints: the program's own usage, else the generic one.
std::string usageText(const zktoolkit::RunSettings& settings) {
    if (settings.usage) return settings.usage;
    return std::string("Usage: ") + zktoolkit::programName() + kGenericUsage;
}

bool displayNamed(int argc, char** argv) {
    for (int i = 1; i < argc; i++)
        if (std::strcmp(argv[i], "-display") == 0) return true;
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// Every input event from here on goes to the recorder (--record) and to the
// journal, each while it is open; an observer the program adds or sets
// comes beside them.
void observeInput(ZRecorder& recorder, ZJournal* journal) {
    zktoolkit::addInputObserver([&recorder, journal](const ZInputEvent& e) {
        recorder.record(e);
        if (journal) journal->record(e);
    });
}

bool startRecording(ZRecorder& recorder, const std::string& path) {
    std::string error;
    if (!recorder.open(path, &error)) {
        std::fprintf(stderr, "%s: cannot record: %s\n", zktoolkit::programName(), error.c_str());
        return false;
    }
    return true;
}

// The window session's journal; one that cannot be written is a warning,
// the painting goes on without it.
void startJournal(ZJournal& journal, const std::string& name) {
    std::string error;
    if (!journal.start(ZJournal::directory(name), std::time(nullptr), &error))
        std::fprintf(stderr, "%s: no journal of this session: %s\n", zktoolkit::programName(),
                     zktoolkit::oneLine(error).c_str());
}

// --replay-last: the newest journal that holds an event, looked for before
// this session starts its own; those passed over are counted in one line.
// "" (with the message printed) when there is none.
std::string lastJournal(const std::string& name) {
    std::string dir = ZJournal::directory(name);
    int passed = 0;
    std::string path = dir.empty() ? "" : ZJournal::newestWithEvent(dir, name, &passed);
    const char* program = zktoolkit::programName();
    if (path.empty() && passed)
        std::fprintf(stderr, "%s: --replay-last: no journal in %s holds an event (%d passed over)\n",
                     program, dir.c_str(), passed);
    else if (path.empty())
        std::fprintf(stderr, "%s: --replay-last: no journal in %s\n", program,
                     dir.empty()
                         ? "$XDG_STATE_HOME or ~/.local/state (HOME is not an absolute path)"
                         : dir.c_str());
    else if (passed)
        std::fprintf(stderr, "%s: --replay-last: passed over %d newer journal%s with no event\n",
                     program, passed, passed == 1 ? "" : "s");
    return path;
}

// The exception being handled, which escaped the sketch's hooks, as one line
// on standard error; returns the exit status 1.
int reportEscaped() {
    const char* name = zktoolkit::programName();
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, zktoolkit::shortLine(e.what()).c_str());
    } catch (int value) {
        // ZImage's own error for a size that cannot be a texture.
        std::fprintf(stderr, "%s: stopped by an uncaught int %d%s\n", name, value,
                     value == 0 ? " (ZImage's error for an image that cannot be a texture: a "
                                  "side of 0, 1 or over 1024 pixels)"
                                : "");
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        int status = 0;
        char* readable =
            type ? abi::__cxa_demangle(type->name(), nullptr, nullptr, &status) : nullptr;
        std::fprintf(stderr, "%s: stopped by an uncaught exception of type %s\n", name,
                     readable ? readable
                     : type   ? type->name()
                              : "unknown");
        std::free(readable);
    }
    return 1;
}

// --frames, --video: paint the recording (or --count frames) offscreen and
// write every frame.
int renderFrames(const ZCommandLine& options, const zktoolkit::RunSettings& settings,
                 ZReplay& replay, ZRecorder& recorder) {
    bool replaying = !options.replay.empty();
    int w = options.width ? options.width : replaying ? replay.width() : settings.windowWidth;
    int h = options.height ? options.height : replaying ? replay.height() : settings.windowHeight;
    if (w == 0 || h == 0) {
        std::fprintf(stderr, "%s: %s records no window size; give one with --size WxH\n",
                     zktoolkit::programName(), options.replay.c_str());
        return 1;
    }
    if (int status = zktoolkit::checkVideoSize(options, w, h)) return status;
    if (int status = zktoolkit::checkVideoOutput(options)) return status;
    // At a size of one's own the recorded reshapes would not fit; the
    // replay warns that the picture differs.
    if (replaying && (w != replay.width() || h != replay.height())) replay.applyReshapes = false;
    if (!options.record.empty() && !startRecording(recorder, options.record)) return 1;
    observeInput(recorder, nullptr);
    std::unique_ptr<ZOffscreenContext> context;
    try {
        context.reset(new ZOffscreenContext(w, h)); // 8-bit channels, like the window
    } catch (const std::length_error& e) {
        // Refused before any frame: a size given with --size is a mistake
        // on the command line.
        std::fprintf(stderr, "%s: %s%s\n", zktoolkit::programName(), options.width ? "--size " : "",
                     e.what());
        return options.width ? 2 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: cannot paint offscreen: %s\n", zktoolkit::programName(),
                     e.what());
        return 1;
    }
    zktoolkit::catchStopSignals(); // after the image library's own
    try {
        // --count beside a replay paints that many frames, past the last
        // event with no input, or fewer than the recording has.
        int status = zktoolkit::paintOutputs(options, replay, w, h,
                                             options.count ? options.count : -1);
        // The frame loop is over, as when the window's returns: the sketch's
        // stop() follows the last frame (not a stop signal, which ends the
        // program as in the window, nor a painting that never began).
        if (zktoolkit::framesRun() > 0 && !zktoolkit::stopSignal()) zktoolkit::stop();
        return status;
    } catch (...) {
        return reportEscaped(); // from the sketch's hooks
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
        if (!replay.failure().empty())
            std::fprintf(stderr, "%s: %s\n", zktoolkit::programName(), replay.failure().c_str());
        std::fprintf(stderr, "%s: the replay of %s is over; the mouse and keys take over\n",
                     zktoolkit::programName(), path.c_str());
    });
}

} // namespace

int zktoolkit::run(int argc, char** argv, const RunSettings& settings) {
    setProgramName(argc > 0 ? argv[0] : nullptr);
    ZCommandLine options;
    std::string error;
    if (!options.parse(argc, argv, &error)) {
        std::fprintf(stderr, "%s: %s (%s --help lists the options)\n", zktoolkit::programName(),
                     error.c_str(), zktoolkit::programName());
        if (!options.unexpected.empty()) {
            std::string usage = usageText(settings);
            std::fprintf(stderr, "%s\n", usage.substr(0, usage.find('\n')).c_str());
        }
        return 2;
    }
    if (options.help) {
        std::fputs(usageText(settings).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", zktoolkit::programName(),
                    settings.version ? settings.version : "(no version)");
        return 0;
    }
    zktoolkit::checkRenderer(settings);
    if (!options.link.empty()) return zktoolkit::printLink(options);
    zktoolkit::chooseRendererFromEnvironment(settings.renderer);
    if (settings.prepare)
        if (int status = settings.prepare()) return status;
    zktoolkit::setStartedFromMenu(options.fromMenu);
    zktoolkit::applyFrameSettings(settings);
    // Every line of a recording is checked before anything is painted, so a
    // damaged one stops the program at once.
    static ZReplay replay;
    const std::string journalName = settings.journal ? settings.journal : "";
    if (options.replayLast) {
        if (journalName.empty()) {
            std::fprintf(stderr, "%s: --replay-last: this program keeps no journals\n",
                         zktoolkit::programName());
            return 1;
        }
        options.replay = lastJournal(journalName);
        if (options.replay.empty()) return 1;
        if (!options.outputsKeepReplay(&error)) {
            std::fprintf(stderr, "%s: %s (%s --help lists the options)\n", zktoolkit::programName(),
                         error.c_str(), zktoolkit::programName());
            return 2;
        }
    }
    std::string shown;
    if (!options.replay.empty() && !zktoolkit::loadReplay(replay, options.replay, &shown, &error)) {
        std::fprintf(stderr, "%s: %s\n", zktoolkit::programName(), error.c_str());
        return 1;
    }
    if (!options.replay.empty()) options.replay = shown; // a link is named "the link"
    static ZRecorder recorder; // outlives the exit that Esc makes
    // A stop signal closes the recording first (and whatever else is
    // registered to keep the user's work).
    zktoolkit::addFlushOnStop([] { recorder.close(); });
    if (!options.frames.empty() || !options.video.empty()) {
        int status = renderFrames(options, settings, replay, recorder);
        if (zktoolkit::stopSignal()) zktoolkit::endOnStopSignal();
        return status;
    }

    if (!displayNamed(argc, argv)) {
        std::fprintf(stderr, "%s: no display to open a window on (DISPLAY is not set)\n",
                     zktoolkit::programName());
        return 1;
    }
    if (!options.record.empty() && !startRecording(recorder, options.record)) return 1;
    static ZJournal journal(journalName); // written until the process ends
    if (!journalName.empty() && !options.noJournal) startJournal(journal, journalName);
    observeInput(recorder, &journal);
    if (!options.replay.empty()) startReplay(replay, options.replay);

    zktoolkit::startImageLibrary(*argv);
    zktoolkit::catchStopSignals(); // after the image library's own
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
    glutInitWindowSize(settings.windowWidth, settings.windowHeight);
    glutInitWindowPosition(300, 100);
    bool windowOpen = false;
    // The first argument left after GLUT's own, whatever it is (options
    // included): none of the options contains a g.
    if (zktoolkit::gameModeRequested(argc, argv)) {
        glutGameModeString("1440x900:16@60");
        windowOpen = glutEnterGameMode() != 0 && glutGetWindow() != 0;
        if (!windowOpen)
            std::fprintf(stderr,
                         "%s: game mode 1440x900:16@60 is not available; "
                         "using a full-screen window instead\n",
                         zktoolkit::programName());
    }
    if (!windowOpen) glutCreateWindow(settings.title ? settings.title : zktoolkit::programName());
    zktoolkit::haveGlutWindow = true;
    zktoolkit_init();
    zktoolkit::connectWindowInput();
    if (settings.fullScreen) toggleFullScreen();
    try {
        glutMainLoop();
    } catch (...) {
        // Whatever a hook threw, unwound out of GLUT's loop: one line, then
        // the program ends as every failure does (saves written, recordings
        // closed, status 1).
        zktoolkit::endProgram(reportEscaped());
    }
    zktoolkit::stop();
    return 0;
}
