/// \file
/// Recorded point data played back frame by frame. The file is plain text:
/// numbers separated by white space, each triple the x, y, z of one point;
/// frames are stored one after another, pointsPerFrame points each.
#pragma once

#include <cstdint>
#include <deque>

#include "geom/ZPoint.h"

/// Recorded points played back frame by frame.
class ZTrack {
  public:
    std::deque<ZPoint*> points; ///< owned
    int32_t frame;              ///< the current frame, from 0
    int32_t pointsPerFrame;     ///< the points of one frame
    int32_t frameCount;         ///< the frames played before going back to 0
    int32_t loops;              ///< the times it went back to frame 0

    /// Reads every point of the file. Reading stops at the end or at the
    /// first token that is not a number; the point being read then stays,
    /// with 0 for the coordinates it did not get (so trailing white space
    /// gives one extra (0, 0, 0)). A missing file gives no points.
    ZTrack(char* path, int pointsPerFrame, int frameCount);
    /// Deletes the points.
    ~ZTrack();
    /// The points are owned: a copy would delete them twice.
    ZTrack(const ZTrack&) = delete;
    /// Not copy-assignable.
    ZTrack& operator=(const ZTrack&) = delete;

    /// Next frame, back to 0 after the last one (counting a loop).
    void step();
    /// Point i of the current frame (i below 0 counts as 0), owned by the
    /// track. Past the points that were read it is the track's spare point,
    /// reset to (0, 0, 0) on every such access.
    ZPoint* operator[](int i);

  private:
    ZPoint missing;
};
