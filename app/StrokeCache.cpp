/*
 * Compares a stroke's points with those noted earlier, and hands out its entry once they have
 * stayed the same into a later frame. Any change notes the new points and resets both passes.
 * steady marks the entry as used, so prune must run after the frame's last steady call, with the
 * same frame number.
 */
#include "app/StrokeCache.h"

#include <cstring>

#include "path/ZPath.h"

namespace {

// Exact equality, bit for bit (a stroke moved by -0 is another stroke).
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

StrokeCache::Entry* StrokeCache::steady(const ZPath* stroke, long frame) {
    Entry& e = entries[stroke];
    e.used = frame;
    const std::deque<ZPoint*>& points = stroke->points;
    bool same = e.points.size() == 3 * points.size();
    for (size_t i = 0; same && i < points.size(); i++)
        same = sameBits(points[i]->x, e.points[3 * i]) &&
               sameBits(points[i]->y, e.points[3 * i + 1]) &&
               sameBits(points[i]->z, e.points[3 * i + 2]);
    if (!same) {
        e.points.clear();
        for (const ZPoint* p : points) {
            e.points.push_back(p->x);
            e.points.push_back(p->y);
            e.points.push_back(p->z);
        }
        e.noted = frame;
        e.melt.reset();
        e.ribbons.reset();
        return nullptr;
    }
    // Points noted in frame 7 give null for the rest of frame 7, and the entry from frame 8 on.
    return e.noted < frame ? &e : nullptr;
}

void StrokeCache::prune(long frame) {
    for (auto it = entries.begin(); it != entries.end();)
        if (it->second.used != frame)
            it = entries.erase(it);
        else
            ++it;
}
