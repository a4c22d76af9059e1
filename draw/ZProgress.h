/// \file
/// The progress line of a long run on standard error ("vux: frame K of N",
/// the program's name first: see messages.h).
/// On a terminal it is one line updated in place; otherwise (a log, a pipe)
/// whole lines now and then: every tenth of the run and at its end. Any other
/// message first ends an open progress line (endProgressLine), so it never
/// runs on after the count.
#pragma once

#include <cstdio>

/// The progress line of one run of steps.
/// \ingroup recording
class ZProgress {
  public:
    /// A run of total steps, shown on stream; terminal: whether stream is one.
    ZProgress(int total, std::FILE* stream, bool terminal);
    /// The same on standard error, asking the system whether it is a terminal.
    explicit ZProgress(int total);
    /// Ends the line, as finish() does.
    ~ZProgress();
    /// Not copyable.
    ZProgress(const ZProgress&) = delete;
    /// Not copy-assignable.
    ZProgress& operator=(const ZProgress&) = delete;

    /// done steps of total are done.
    void show(int done);
    /// Ends the line (on a terminal); the run is over.
    void finish();

  private:
    int total;
    std::FILE* stream;
    bool terminal;
    int lastTenth = 0;
};

namespace zktoolkit {
/// Ends an updated-in-place progress line if one is open, so that the next
/// message starts a line of its own. Call before any message on standard error.
void endProgressLine();
} // namespace zktoolkit
