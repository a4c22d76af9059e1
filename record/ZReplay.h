/// \file
/// A recording read back (the format is described in ZRecorder.h) and handed
/// to the input callbacks again, each event just before the frame it was
/// recorded at, so the painting comes out as it was made.
///
/// The file is read twice, line by line, and never held in memory: once when
/// it is loaded, to check every line and learn its size and length before
/// anything is painted, then again while its events are handed over (a pipe
/// from a copy made in the first pass).
#pragma once

#include <fstream>
#include <istream>
#include <memory>
#include <string>

#include "shell/ZInputEvent.h"

/// A checked recording, handed to the input callbacks frame by frame.
/// \ingroup recording
class ZReplay {
  public:
    /// No line of a recording is longer (its line end not counted): the
    /// recorder's lines are a few dozen characters, comments and spacing
    /// made by hand fit many times over.
    static const int kMaxLine = 1024;
    /// The largest frame number: over a month of frames at the frame loop's
    /// fastest pace, one frame every 30 ms.
    static const int kMaxFrame = 100000000;
    /// The most a pipe is copied: far more than hours of painting (a few
    /// dozen bytes an event), little enough for any temporary directory.
    static const long long kMaxPipeBytes = 256LL << 20;
    /// The copy of a pipe stops past this many bytes (kMaxPipeBytes unless
    /// changed): load() fails with one line naming the limit.
    long long maxPipeBytes = kMaxPipeBytes;

    /// Checks the recording at path up to its end or its first Esc (which
    /// ended it). On failure returns false with one line in *error:
    /// "PATH:LINE: reason" for the first bad line, "PATH: reason" when the
    /// file cannot be read. A pipe is read once, copied into a temporary
    /// file while it is checked, up to maxPipeBytes. A last line without its line end that does
    /// not parse is the cut-off tail of a recording (the disk filled, the
    /// power went): one warning on standard error names it, and the events
    /// before it are replayed.
    bool load(const std::string& path, std::string* error);
    /// The same from a stream that can seek back and outlives the replay;
    /// name stands for the file in messages.
    bool read(std::istream& in, const std::string& name, std::string* error);

    /// The window size it was recorded at: the largest reshape, so the full
    /// screen rather than a window left for a while. 0 by 0 when none.
    int width() const { return recordedWidth; }
    int height() const { return recordedHeight; } ///< and its height
    /// Events to hand over, the closing Esc not counted.
    long eventCount() const { return count; }
    /// Frame of the last event read, a closing Esc included; -1 when none.
    int lastFrame() const { return last; }
    /// Whether a recorded Esc ends the replay.
    bool endsAtEsc() const { return escEnds; }

    /// Passes recorded reshapes on to reshape(). Off for a window, which
    /// keeps its own size, and when painting at a size of one's choosing.
    bool applyReshapes = true;

    /// Hands every event recorded at a frame up to `frame` and not yet
    /// delivered to the input callbacks, in order. The first time the
    /// window's size differs from the recorded one a warning goes to
    /// standard error: the picture will not be the same.
    void deliverUpTo(int frame);
    /// True once every event is handed over; a recorded Esc ends the replay
    /// there (it is not handed over, so it does not end the program).
    bool finished() const { return !havePending; }
    /// The next event not yet handed over, or null when finished.
    const ZInputEvent* peek() const { return havePending ? &pending : nullptr; }
    /// Skips the event peek() shows.
    void pop();
    /// "PATH:LINE: reason" when the file changed after it was loaded and a
    /// line no longer parses: the replay ended there. Empty otherwise.
    const std::string& failure() const { return broken; }

  private:
    enum Step { Event, End, CutOff, Bad };

    std::unique_ptr<std::ifstream> file; ///< what load() opened
    std::istream* in = nullptr;
    std::streampos start;
    std::string name;
    int line = 0;       ///< lines read so far
    int lineFrame = -1; ///< frame of the last event read
    long count = 0;
    int last = -1;
    bool escEnds = false;
    int recordedWidth = 0, recordedHeight = 0;

    long delivered = 0; ///< events read in the delivery pass
    ZInputEvent pending;
    bool havePending = false;
    std::string broken;
    int currentWidth = 0, currentHeight = 0; ///< recorded size while delivering
    bool warned = false;

    void clear();
    void forget();
    bool rewind(std::string* why);
    bool readHeader(std::string* why);
    Step readEvent(ZInputEvent* e, std::string* why);
    bool scan(std::string* error);
    bool loadOnce(const std::string& path, std::string* error);
    bool readAgain(std::istream& stream, std::string* error);
    void fetch();
    void checkSize();
};
