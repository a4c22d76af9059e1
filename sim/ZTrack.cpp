#include "sim/ZTrack.h"

#include <fstream>

ZTrack::ZTrack(char* path, int pointsPerFrame, int frameCount)
    : pointsPerFrame(pointsPerFrame), frameCount(frameCount) {
    std::ifstream in(path);
    // The state is tested before each point only, so the point during which
    // reading failed is kept with what it received.
    while (in.good()) {
        ZPoint* p = new ZPoint(0, 0, 0);
        points.push_back(p);
        in >> p->x >> p->y >> p->z;
    }
    frame = 0;
    loops = 0;
}

ZTrack::~ZTrack() {
    while (!points.empty()) {
        delete points.back();
        points.pop_back();
    }
}

void ZTrack::step() {
    frame += 1;
    if (frame >= frameCount) {
        frame = 0;
        loops += 1;
    }
}

ZPoint* ZTrack::operator[](int i) {
    if (i < 0) i = 0;
    long long k = (long long)frame * pointsPerFrame + i;
    if (k < 0 || k >= (long long)points.size()) {
        missing = ZPoint(0, 0, 0);
        return &missing;
    }
    return points[(size_t)k];
}
