#include "shell/signals.h"

#include <signal.h>

#include <csignal>
#include <cstdlib>
#include <vector>

namespace zktoolkit {

namespace {

volatile std::sig_atomic_t caught = 0;

std::vector<std::function<void()>>& flushCalls() {
    static std::vector<std::function<void()>> calls;
    return calls;
}

void note(int signal) {
    caught = signal;
}

} // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // blocking calls go on; the loop looks between frames
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() {
    return caught;
}

void addFlushOnStop(std::function<void()> fn) {
    flushCalls().push_back(std::move(fn));
}

void exitOnStopSignal() {
    int signal = caught ? caught : SIGTERM;
    for (auto& fn : flushCalls())
        fn();
    std::exit(128 + signal);
}

void resetStopSignal() {
    caught = 0;
    flushCalls().clear();
}

} // namespace zktoolkit
