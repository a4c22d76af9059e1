// Runs a program (./vux, the program built beside the tests, from the build
// directory) in a shell, without a display, and keeps what it printed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/TextFile.h"

struct ProgramRun {
    int status; // the exit status; -1 when it did not exit (a signal)
    std::string out, err;
};

// args are appended to the command line as they are (shell syntax). With a
// time limit, a program still running then is ended and the status is 124.
// env: NAME=VALUE settings for the program, separated by spaces.
// program: a command (path) the shell runs, e.g. "./vux".
inline ProgramRun runProgram(const std::string& program, const std::string& args,
                             int timeLimitSeconds = 0, const std::string& env = "") {
    std::string base = "/tmp/vux-run-" + std::to_string(getpid());
    std::string limit =
        timeLimitSeconds > 0 ? "timeout -k 10 " + std::to_string(timeLimitSeconds) + " " : "";
    std::string cmd = limit + "env -u DISPLAY " + env + " " + program + " " + args + " >" + base +
                      ".out 2>" + base + ".err";
    int raw = std::system(cmd.c_str());
    ProgramRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileText(base + ".out"),
                 fileText(base + ".err")};
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return r;
}

inline ProgramRun runVux(const std::string& args, int timeLimitSeconds = 0,
                         const std::string& env = "") {
    return runProgram("./vux", args, timeLimitSeconds, env);
}
