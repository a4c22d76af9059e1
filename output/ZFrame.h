/// \file
/// One finished frame's pixels, handed from the painting thread to the
/// threads that encode and write it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// One frame's RGB pixels, rows bottom first.
/// \ingroup recording
class ZFrame {
  public:
    int number = 0;                              ///< 1 for the first frame written
    int width = 0 /**< in pixels */, height = 0; ///< in pixels
    std::vector<uint8_t> rgb; ///< 3 bytes a pixel, rows packed, bottom row first (GL's order)

    /// Reads the current GL read buffer (the frame about to be shown) into a
    /// new frame of the shell's window size.
    static ZFrame fromWindow(int number);
    /// The same, shared by the threads that take it, in a buffer of a frame
    /// gone before (a run of frames reuses a few buffers instead of faulting
    /// in fresh memory for every frame).
    static std::shared_ptr<const ZFrame> sharedFromWindow(int number);
};
