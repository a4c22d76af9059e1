// What the benchmark scenes share: the scenes asked for, their shapes'
// random numbers, medians of frame times and the picture read back.
#pragma once

#include "zgl/zgl.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vuxbench {

// Whether the scene `name` runs: all do when none were named.
inline bool wanted(const std::vector<std::string>& names, const std::string& name) {
    return names.empty() || std::find(names.begin(), names.end(), name) != names.end();
}

// A small generator of the scenes' shapes, apart from the painter's rand().
struct Shapes {
    uint32_t state;
    explicit Shapes(uint32_t seed) : state(seed) {}
    float next() { // [0, 1)
        state = state * 1664525u + 1013904223u;
        return (float)(state >> 8) / 16777216.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

// The median of the times; 0 for none.
inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The w x h pixels from the bottom-left corner, packed rows, bottom first;
// format zgl::RGB or zgl::RGBA.
inline std::vector<uint8_t> readPixels(int w, int h, zgl::Enum format) {
    std::vector<uint8_t> bytes((size_t)w * h * (format == zgl::RGBA ? 4 : 3));
    zgl::pixelStorei(zgl::PACK_ALIGNMENT, 1);
    zgl::readPixels(0, 0, w, h, format, zgl::UNSIGNED_BYTE, bytes.data());
    return bytes;
}

} // namespace vuxbench
