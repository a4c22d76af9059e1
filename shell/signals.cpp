#include "shell/signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <vector>

namespace zktoolkit {

namespace {

volatile std::sig_atomic_t caught = 0;
volatile std::sig_atomic_t childToKill = 0;

std::vector<std::function<void()>>& flushCalls() {
    static std::vector<std::function<void()>> calls;
    return calls;
}

// Only async-signal-safe work here: kill(2) and _exit(2) are. A second
// signal means the program did not get to its next frame (a hook that
// blocks, a read that never returns, an end that takes too long): it ends
// at once, with the status of the first, saving nothing more.
void note(int signal) {
    if (childToKill > 0) ::kill((pid_t)childToKill, SIGKILL);
    if (caught) ::_exit(128 + caught);
    caught = signal;
}

} // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // blocking calls go on; the loop looks between frames
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaction(signal, &action, nullptr);
}

int stopSignal() {
    return caught;
}

void addFlushOnStop(std::function<void()> fn) {
    flushCalls().push_back(std::move(fn));
}

void runFlushCalls() {
    std::vector<std::function<void()>> calls;
    // The list is emptied before the first call, so a nested run repeats nothing and a call added
    // meanwhile waits for the next run.
    calls.swap(flushCalls());
    for (auto& fn : calls)
        fn();
}

void killOnStopSignal(int pid) {
    // Stored before caught is tested: a signal arriving between the two lines finds the pid in the
    // handler.
    childToKill = pid;
    if (pid > 0 && caught) ::kill((pid_t)pid, SIGKILL);
}

void resetStopSignal() {
    caught = 0;
    childToKill = 0;
    flushCalls().clear();
}

} // namespace zktoolkit
