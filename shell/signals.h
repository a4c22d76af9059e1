// Stopping on SIGINT and SIGTERM the way shells expect: the handler only
// notes the signal; the frame loop sees it between frames, lets the frame
// being written finish, runs the registered flush calls (the recording, and
// anything else that keeps the user's work) and exits with 128 + the signal.
#pragma once

#include <functional>

namespace zktoolkit {

// Installs the handlers (call after the image library has started, which
// installs its own).
void catchStopSignals();
// The signal caught so far (SIGINT or SIGTERM), or 0.
int stopSignal();
// fn runs before the program exits on a signal, in the order added.
void addFlushOnStop(std::function<void()> fn);
// Runs the flush calls and exits with 128 + stopSignal().
[[noreturn]] void exitOnStopSignal();
// For tests: forgets the signal caught and the flush calls.
void resetStopSignal();

} // namespace zktoolkit
