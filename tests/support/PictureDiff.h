// How far two pictures of the same size (RGB bytes, as GLTest::readRGB
// gives them) are apart: the largest channel difference, how many pixels
// differ at all, and the tolerance gles3 is held to against gl1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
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

    // The largest difference, in levels, between a channel's mean in a and
    // in b (RGB bytes) over the pixels painted (not black) in either: a bias
    // that no single pixel shows, such as many translucent layers each
    // rounded a level the same way. 256 when the sizes differ.
    static double meanChannelOffset(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        if (a.size() != b.size() || a.size() < 3) return 256;
        double sum[3] = {0, 0, 0};
        size_t painted = 0;
        for (size_t i = 0; i + 2 < a.size(); i += 3) {
            if (!(a[i] | a[i + 1] | a[i + 2] | b[i] | b[i + 1] | b[i + 2])) continue;
            painted++;
            for (int k = 0; k < 3; k++) sum[k] += (int)a[i + k] - (int)b[i + k];
        }
        double worst = 0;
        for (double s : sum) worst = std::max(worst, painted ? std::abs(s / (double)painted) : 0.0);
        return worst;
    }

    // What the gles3 backend is held to against gl1's picture of the same
    // painting: at most 0.5% of the pixels more than 24 levels off in a
    // channel, and no channel's mean over the painted pixels more than one
    // level off. The verdict
    // and, in *report, the figures.
    static bool closeToGl1(const std::vector<uint8_t>& gl1, const std::vector<uint8_t>& gles3,
                           std::string* report) {
        double beyond = fractionBeyond(gl1, gles3, 24), mean = meanChannelOffset(gl1, gles3);
        char text[120];
        std::snprintf(text, sizeof text,
                      "%.3f%% of the pixels more than 24 levels off, a channel's mean %.3f off",
                      beyond * 100, mean);
        *report = text;
        return beyond <= 0.005 && mean <= 1.0;
    }
};

inline std::ostream& operator<<(std::ostream& out, const PictureDiff& d) {
    return out << "max channel difference " << d.maxChannel << " at " << d.pixels
               << " pixels, more than 8 at " << d.large << ", of " << d.drawn << " drawn";
}
