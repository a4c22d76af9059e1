/*
 * Runs the benchmark once per renderer by forking and executing the same binary, with that
 * renderer both in the environment and in the arguments. The runs go one after another and share
 * one temporary directory, where the gl1 run leaves the pictures that a later run compares with
 * its own. A failed run is reported and turns the result to 1, but the remaining ones still go
 * ahead.
 */
#include "bench/backends.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vuxbench {

namespace {

// This program with `args`, ZK_RENDERER=renderer; its exit status, or 128
// plus the signal that ended it, or -1 when it could not be started.
int runChild(const std::string& renderer, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    static char self[] = "vuxbench";
    argv.push_back(self);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Emptied before the fork so that lines already printed come out ahead of the child's when the
    // output is a file or a pipe.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        setenv("ZK_RENDERER", renderer.c_str(), 1);
        execv("/proc/self/exe", argv.data());
        std::fprintf(stderr, "vuxbench: cannot run itself again: %s\n", std::strerror(errno));
        // Leaves without running the exit handlers copied from the parent. The parent sees this as
        // status 127, not as -1.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // Signal 11, for example, gives 139, and the caller subtracts 128 again to name it.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

} // namespace

int runEachBackend(std::vector<std::string> renderers, const std::vector<std::string>& args) {
    std::stable_partition(renderers.begin(), renderers.end(),
                          [](const std::string& r) { return r == "gl1"; });
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char dir[] = "/tmp/vuxbench-pictures-XXXXXX";
    if (!mkdtemp(dir)) {
        std::perror("vuxbench: temporary directory");
        return 1;
    }
    int result = 0;
    for (const std::string& renderer : renderers) {
        std::vector<std::string> childArgs = args;
        childArgs.insert(childArgs.end(), {"--renderer", renderer, "--pictures", dir});
        int status = runChild(renderer, childArgs);
        if (status == 0) continue;
        result = 1;
        if (status < 0)
            std::fprintf(stderr, "vuxbench: cannot start the %s run\n", renderer.c_str());
        else if (status > 128)
            std::fprintf(stderr, "vuxbench: the %s run ended by signal %d\n", renderer.c_str(),
                         status - 128);
        else
            std::fprintf(stderr, "vuxbench: the %s run ended with status %d\n", renderer.c_str(),
                         status);
    }
    std::error_code ignored;
    // With an error code given, a failed removal does not throw and leaves the result as it was.
    std::filesystem::remove_all(dir, ignored);
    return result;
}

} // namespace vuxbench
