// A recording read back (the format is described in ZRecorder.h) and handed
// to the input callbacks again, each event just before the frame it was
// recorded at, so the painting comes out as it was made.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "toolkit/ZInputEvent.h"

class ZReplay {
  public:
    // Reads the recording at path; on failure returns false with one line in
    // *error: "PATH:LINE: reason", or "PATH: reason" when it cannot be read.
    bool load(const std::string& path, std::string* error);
    // The same from a stream; name stands for the file in messages.
    bool read(std::istream& in, const std::string& name, std::string* error);

    const std::vector<ZInputEvent>& events() const { return list; }
    // The window size it was recorded at: the largest reshape, so the full
    // screen rather than a window left for a while. 0 by 0 when none.
    int width() const { return recordedWidth; }
    int height() const { return recordedHeight; }
    // Frame of the last event; -1 when there is none.
    int lastFrame() const { return list.empty() ? -1 : list.back().frame; }

    // Passes recorded reshapes on to reshape(). Off for a window, which
    // keeps its own size, and when painting at a size of one's choosing.
    bool applyReshapes = true;

    // Hands every event recorded at a frame up to `frame` and not yet
    // delivered to the input callbacks, in order. A recorded Esc is skipped:
    // it ended the recording, it does not end the replay. The first time the
    // window's size differs from the recorded one a warning goes to standard
    // error: the picture will not be the same.
    void deliverUpTo(int frame);
    bool finished() const { return next >= list.size(); }

  private:
    std::string name;
    std::vector<ZInputEvent> list;
    size_t next = 0;
    int recordedWidth = 0, recordedHeight = 0;
    int currentWidth = 0, currentHeight = 0; // recorded size while delivering
    bool warned = false;

    void checkSize();
};
