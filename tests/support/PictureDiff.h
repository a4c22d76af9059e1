// How far two pictures of the same size (RGB bytes, as GLTest::readRGB
// gives them) are apart: the largest channel difference and how many pixels
// differ at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

struct PictureDiff {
    int maxChannel = 0;
    size_t pixels = 0; // pixels with any channel different
    size_t large = 0;  // pixels with a channel more than 8 apart
    size_t drawn = 0;  // pixels of the first picture that differ from the background

    // background: the RGB bytes the pictures were cleared to.
    static PictureDiff between(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                               const uint8_t background[3]) {
        PictureDiff d;
        if (a.size() != b.size()) {
            d.maxChannel = 256;
            return d;
        }
        for (size_t i = 0; i + 2 < a.size(); i += 3) {
            int worst = 0;
            for (size_t k = i; k < i + 3; k++)
                worst = std::max(worst, std::abs((int)a[k] - (int)b[k]));
            d.maxChannel = std::max(d.maxChannel, worst);
            d.pixels += worst > 0;
            d.large += worst > 8;
            d.drawn +=
                a[i] != background[0] || a[i + 1] != background[1] || a[i + 2] != background[2];
        }
        return d;
    }

    // The fraction of the pixels of a (RGB bytes) with a channel more than
    // limit levels from b's; 1 when the sizes differ.
    static double fractionBeyond(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                 int limit) {
        if (a.size() != b.size() || a.size() < 3) return 1;
        size_t beyond = 0;
        for (size_t i = 0; i + 2 < a.size(); i += 3) {
            bool off = false;
            for (size_t k = i; k < i + 3; k++)
                off = off || std::abs((int)a[k] - (int)b[k]) > limit;
            beyond += off;
        }
        return (double)beyond / (double)(a.size() / 3);
    }
};

inline std::ostream& operator<<(std::ostream& out, const PictureDiff& d) {
    return out << "max channel difference " << d.maxChannel << " at " << d.pixels
               << " pixels, more than 8 at " << d.large << ", of " << d.drawn << " drawn";
}
