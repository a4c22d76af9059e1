// What the benchmark scenes share: medians of frame times and the picture
// read back.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vuxbench {

// The median of the times; 0 for none.
inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The w x h pixels from the bottom-left corner, packed rows, bottom first;
// format GL_RGB or GL_RGBA.
inline std::vector<uint8_t> readPixels(int w, int h, GLenum format) {
    std::vector<uint8_t> bytes((size_t)w * h * (format == GL_RGBA ? 4 : 3));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, format, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

} // namespace vuxbench
