/// \file
/// One call that runs a program on the toolkit the way vux runs: read the
/// shell's options, then either open the window (or game mode) and run the
/// frame loop until Esc, or render frames offscreen into PNG files or a video.
/// A sketch's
/// whole main is
///
///     int main(int argc, char** argv) { return zktoolkit::run(argc, argv); }
///
/// with setup() and loop() (and any input hooks) defined beside it.
#pragma once

namespace zktoolkit {

/// \addtogroup frame
/// @{

/// How run() shows the program. The defaults are a sketch's; vux sets the
/// painter's own (a 160x120 window titled " ", then full screen, its set-up
/// frame, 30 ms between frames, pictures named "vux-...", one sample a
/// pixel).
struct RunSettings {
    const char* usage = nullptr; ///< what --help prints; a short generic text when null
    /// The window's title; the program's name (the last part of argv[0]) when null.
    const char* title = nullptr;
    /// The window's size, also the size it takes when full screen is left,
    /// and the size --frames and --video paint at without --size.
    int windowWidth = 960;
    int windowHeight = 600;  ///< the window's height (see windowWidth)
    bool fullScreen = false; ///< go full screen at start (F11 / Ctrl-F toggle it)
    /// What saved pictures are named after, NAME-YYYYMMDD-HHMMSS.png; the
    /// program's name when null.
    const char* pictureName = nullptr;
    /// Frames a second to aim at (setTargetFrameRate); 0: frames start 30 ms
    /// (zk_frameRate) after the last one ended. Offscreen every frame's
    /// deltaTime() is exactly 1 / frameRate.
    double frameRate = 30;
    /// Each frame starts from the previous one's picture instead of a cleared
    /// one (keepPreviousFrame), so trails need no stored history.
    bool keepPreviousFrame = false;
    /// Samples a pixel for smooth edges (see setSamples in
    /// shell/multisample.h): frames are drawn multisampled, in the window and
    /// offscreen, and resolved before they are shown, written or read. 0
    /// draws one sample a pixel, with stair steps on slanted edges (vux's
    /// pictures are made so).
    int samples = 4;
    /// The first frame only sets up (setup(), the clear colour grey) and is
    /// shown and written like any other, as the painter's is. Off, setup()
    /// runs before the first frame is cleared and loop() draws that frame too,
    /// so --frames and --video start with the sketch's own first picture.
    bool setupFrameShown = false;
    /// The name under which every window session writes its input to a
    /// journal, $XDG_STATE_HOME/NAME/sessions/NAME-YYYYMMDD-HHMMSS.txt (see
    /// ZJournal); no journals when null.
    const char* journal = nullptr;
    /// The drawing backend when the environment variable ZK_RENDERER is
    /// unset or empty: "gles3" (shaders work, draws are batched) or "gl1"
    /// (fixed-function OpenGL 1.x, the painter's). ZK_RENDERER always chooses.
    const char* renderer = "gles3";
    /// What --version prints after the program's name.
    const char* version = nullptr;
    /// Called once the command line is read (not for --help or --version),
    /// before anything is loaded or painted: a result other than 0 ends run()
    /// with that status (the function has said why). vux finds its media here.
    int (*prepare)() = nullptr;
};

/// Options (anywhere on the command line; a first argument containing a g
/// asks for game mode 1440x900:16@60):
///   --record FILE          write every input event to FILE
///   --replay FILE          play a recording back, then hand over to the user
///   --frames DIR           offscreen, no display needed: write each frame as
///                          DIR/000001.png ...: the frames of --replay, else
///                          --count N frames (with --replay, N frames of
///                          it: past its last event the sketch runs with no
///                          input)
///   --video FILE           the same into FILE.mp4 or FILE.gif through the
///                          ffmpeg program (--fps N, --force to replace FILE)
///   --size WxH             with --frames or --video: the size to paint at
///   --replay-last          replay the newest journal (with settings.journal)
///   --no-journal           this window session writes no journal
///   --from-menu            started from the desktop's menu: pictures saved
///                          with s go to the user's pictures folder
///   --help, -h             print the usage and exit
///   --version              print the name and settings.version and exit
/// Returns the exit status: 0, 1 after a failure (one line on standard
/// error), 2 for a bad command line. In the window, Esc ends the process.
/// Settings out of range (a window side below 1, a frame rate outside 0 to
/// 1000, a picture name with a '/', a renderer other than gl1 or gles3,
/// samples outside 0 to 64) throw std::invalid_argument.
int run(int argc, char** argv, const RunSettings& settings = RunSettings());

/// @}

} // namespace zktoolkit
