/*
 * Redraws one line in place on a terminal, or prints a whole line at each new tenth elsewhere; a
 * shared atomic remembers which stream still lacks its newline.
 */
#include "draw/ZProgress.h"

#include <unistd.h>

#include <atomic>

#include "draw/messages.h"

namespace {
// The stream whose in-place line is open, or null (the picture saver's
// thread may end it too).
std::atomic<std::FILE*> openLine{nullptr};
} // namespace

ZProgress::ZProgress(int total, std::FILE* stream, bool terminal)
    : total(total), stream(stream), terminal(terminal) {}

ZProgress::ZProgress(int total) : ZProgress(total, stderr, ::isatty(2) == 1) {}

ZProgress::~ZProgress() {
    finish();
}

void ZProgress::show(int done) {
    if (terminal) {
        std::fprintf(stream, "\r%s: frame %d of %d", zktoolkit::programName(), done, total);
        std::fflush(stream);
        openLine = stream;
        return;
    }
    // Of 30 steps, 2 gives tenth 0 and prints nothing, 3 gives 1 and prints; the wide product
    // cannot overflow.
    int tenth = total > 0 ? (int)((long long)done * 10 / total) : 10;
    if (tenth <= lastTenth) return;
    lastTenth = tenth;
    std::fprintf(stream, "%s: frame %d of %d\n", zktoolkit::programName(), done, total);
}

void ZProgress::finish() {
    if (openLine == stream) zktoolkit::endProgressLine();
}

namespace zktoolkit {
void endProgressLine() {
    // The exchange lets just one of two racing callers write the newline.
    if (std::FILE* f = openLine.exchange(nullptr)) std::fputc('\n', f);
}
} // namespace zktoolkit
