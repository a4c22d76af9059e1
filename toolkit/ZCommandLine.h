/// \file
/// The program's options. They may stand anywhere on the command line, among
/// the window library's own (-display NAME, -geometry WxH+X+Y, -iconic ...).
/// Besides them only one argument is taken: the first after the window
/// library's, which chooses game mode by containing a g (no option name
/// contains one).
#pragma once

#include <string>

/// The program's options, read from argv.
/// \ingroup frame
class ZCommandLine {
  public:
    bool help = false;       ///< --help or -h
    bool version = false;    ///< --version
    bool fromMenu = false;   ///< --from-menu: started from the desktop's menu
    std::string record;      ///< --record FILE
    std::string replay;      ///< --replay FILE, or a link or its fragment (ZLink)
    std::string link;        ///< --link FILE: print the recording's link and exit
    std::string base;        ///< --base URL, with --link: the page's address
    bool replayLast = false; ///< --replay-last: the newest journal instead of a FILE
    bool noJournal = false;  ///< --no-journal: the window session writes none
    std::string frames;      ///< --frames DIR, with --replay or --count
    std::string video;       ///< --video FILE (.mp4 or .gif), with --replay or --count
    int fps = 30;            ///< --fps N, with --video
    bool force = false;      ///< --force: --video may replace an existing FILE
    int width = 0;           ///< --size WxH, with --frames or --video; 0 when not given
    int height = 0;          ///< the H of --size WxH; 0 when not given
    int count = 0;           ///< --count N, with --frames or --video: frames; 0 when not given
    std::string unexpected;  ///< an argument that is none of the above, when refused

    /// Reads the options among argv[1 .. argc - 1]. False, with a one-line
    /// message in *error, for an unknown "--" option, a missing or bad value,
    /// an option given twice or one without the option it goes with, an
    /// argument that is no option (kept in `unexpected`), or an output that
    /// would write over the file that --replay reads (outputsKeepReplay).
    bool parse(int argc, char** argv, std::string* error);

    /// False, with the message in *error, when --record or --video names the
    /// file that the replay reads (by any path or link), or that file is one
    /// of the frame files --frames writes. parse() checks it; call it again
    /// once --replay-last has been resolved to the journal it names.
    bool outputsKeepReplay(std::string* error) const;
};
