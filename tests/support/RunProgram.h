// Runs a program (./vux, the program built beside the tests, from the build
// directory) in a shell, without a display, and keeps what it printed; or
// starts one in the background.
#pragma once

#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// Standard error less the progress lines of --frames and --video
// ("NAME: frame 2 of 4").
inline std::string withoutProgress(const std::string& err) {
    std::string kept;
    for (size_t at = 0; at < err.size();) {
        size_t end = std::min(err.find('\n', at), err.size() - 1) + 1;
        std::string line = err.substr(at, end - at);
        if (line.find(": frame ") == std::string::npos) kept += line;
        at = end;
    }
    return kept;
}

inline ProgramRun runVux(const std::string& args, int timeLimitSeconds = 0,
                         const std::string& env = "") {
    return runProgram("./vux", args, timeLimitSeconds, env);
}

// A program started in the background (no shell, no display), for tests
// that signal it while it runs; what it prints goes to files read on demand.
// Killed (SIGKILL) when the test lets go of it still running.
class StartedProgram {
  public:
    // env: NAME=VALUE settings added to the test's environment.
    StartedProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env = {})
        : base("/tmp/vux-started-" + std::to_string(getpid()) + "-" + std::to_string(++made())) {
        pid = fork();
        if (pid != 0) return;
        unsetenv("DISPLAY");
        for (const std::string& e : env)
            putenv(strdup(e.c_str()));
        freopen((base + ".out").c_str(), "w", stdout);
        freopen((base + ".err").c_str(), "w", stderr);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    ~StartedProgram() {
        if (pid > 0 && !reaped) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::remove((base + ".out").c_str());
        std::remove((base + ".err").c_str());
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    std::string out() const { return fileText(base + ".out"); }
    std::string err() const { return fileText(base + ".err"); }
    void signal(int sig) const { kill(pid, sig); }

    // True once standard output holds text; false after `seconds` or when
    // the program has ended without it.
    bool waitForOutput(const std::string& text, double seconds) {
        for (double waited = 0; waited < seconds; waited += 0.01) {
            if (out().find(text) != std::string::npos) return true;
            if (ended()) return out().find(text) != std::string::npos;
            usleep(10000);
        }
        return false;
    }
    // The exit status once the program has ended (128 + the signal that
    // killed it); -1 while it still runs after `seconds`.
    int waitForExit(double seconds) {
        for (double waited = 0;; waited += 0.01) {
            if (ended()) return status;
            if (waited >= seconds) return -1;
            usleep(10000);
        }
    }

  private:
    std::string base;
    pid_t pid = -1;
    bool reaped = false;
    int status = -1;

    static int& made() {
        static int n = 0;
        return n;
    }
    bool ended() {
        if (reaped) return true;
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) != pid) return false;
        reaped = true;
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return true;
    }
};
