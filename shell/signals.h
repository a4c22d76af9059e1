// Stopping on SIGINT, SIGTERM, SIGHUP and SIGQUIT the way shells expect: the
// handler only notes the signal (and kills at once a helper process that
// could hold the program up); the frame loop sees it between frames, lets
// the frame being written finish, and the shell ends the program with
// 128 + the signal after the registered flush calls (the recording, and
// anything else that keeps the user's work). A second stop signal, caught
// while the program has not ended yet (stuck in a hook, a read, its own
// end), ends it at once from the handler with 128 + the first signal:
// nothing more is saved.
#pragma once

#include <functional>

namespace zktoolkit {

// Installs the handlers, over the image library's own (which would end the
// program at once, leaving parts of files behind).
void catchStopSignals();
// The first stop signal caught so far, or 0.
int stopSignal();
// fn runs before the program ends, in the order added.
void addFlushOnStop(std::function<void()> fn);
// Runs the flush calls, each once.
void runFlushCalls();
// A child process that a stop signal kills at once (SIGKILL), so that one
// that no longer reads what the program writes to it (stopped, hung) cannot
// keep the program from ending; 0 for none. Killed at once here too when a
// signal was caught already.
void killOnStopSignal(int pid);
// For tests: forgets the signal caught, the flush calls and the child.
void resetStopSignal();

} // namespace zktoolkit
