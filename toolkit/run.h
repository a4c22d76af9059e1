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

/// How run() shows the program.
struct RunSettings {
    const char* usage = nullptr; ///< what --help prints; a short generic text when null
    int windowWidth = 160;       ///< the window opened before full screen
    int windowHeight = 120;
    bool fullScreen = true; ///< go full screen at start (F11 / Ctrl-F toggle it)
    /// The name under which every window session writes its input to a
    /// journal, $XDG_STATE_HOME/NAME/sessions/NAME-YYYYMMDD-HHMMSS.txt (see
    /// ZJournal); no journals when null.
    const char* journal = nullptr;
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
///                          --count N frames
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
int run(int argc, char** argv, const RunSettings& settings = RunSettings());

} // namespace zktoolkit
