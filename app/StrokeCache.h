// The geometry of the painter's two stroke passes, kept in buffer objects for
// strokes whose points have not changed since an earlier frame: such a
// stroke costs a few draw calls instead of two smoothed copies and the
// ribbons built from them. The vertices are the ones the passes issue, so
// the pixels are the same.
#pragma once

#include <unordered_map>
#include <vector>

#include "app/CachedPass.h"

class ZPath;

class StrokeCache {
  public:
    // What one stroke's passes were built from and what they hold.
    struct Entry {
        std::vector<float> points;                    // the captured points, x, y, z
        long noted = 0;                               // frame in which those points were noted
        long used = 0;                                // last frame a pass asked for the entry
        bool meltBrush = false;                       // pass 1 built with the brush rule
        bool firstBrush = false, secondBrush = false; // pass 2's ribbons
        CachedPass melt, ribbons;
    };

    // The entry of a stroke whose points are those noted in an earlier
    // frame, or null: then the points are noted (the geometry built from
    // older ones is dropped) and the caller draws the stroke from scratch.
    Entry* steady(const ZPath* stroke, long frame);
    // Drops the entries of strokes no pass asked for in this frame.
    void prune(long frame);

  private:
    std::unordered_map<const ZPath*, Entry> entries;
};
