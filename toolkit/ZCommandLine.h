// The program's options. They may stand anywhere on the command line; other
// arguments are left as they are (the first argument still chooses game mode
// by containing a g, and no option name contains one).
#pragma once

#include <string>

class ZCommandLine {
  public:
    bool help = false;  // --help
    std::string record; // --record FILE
    std::string replay; // --replay FILE
    std::string frames; // --frames DIR, with --replay
    int width = 0;      // --size WxH, with --frames; 0 when not given
    int height = 0;
    int count = 0; // --count N, with --frames: frames to render; 0 when not given

    // Reads the options among argv[1 .. argc - 1]. False, with a one-line
    // message in *error, for an unknown "--" option, a missing or bad value,
    // an option given twice or one without the option it goes with.
    bool parse(int argc, char** argv, std::string* error);

    // What --help prints: usage, options, mouse and keys.
    static const char* usage();
};
