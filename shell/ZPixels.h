/// \file
/// A picture as plain bytes: what the screen and canvases are read into and
/// what images are written from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// width x height pixels of four bytes each (red, green, blue, alpha, 0 to
/// 255), rows packed and the top row first; pixel (x, y) starts at byte
/// (y * width + x) * 4.
/// \ingroup canvases
struct ZPixels {
    int width = 0;             ///< in pixels
    int height = 0;            ///< in pixels
    std::vector<uint8_t> rgba; ///< width * height * 4 bytes

    ZPixels() = default; ///< no pixels, 0 x 0
    /// w x h pixels, all (0, 0, 0, 0).
    ZPixels(int w, int h) : width(w), height(h), rgba((size_t)w * h * 4) {}

    /// The four bytes of pixel (x, y), y counted from the top; unchecked.
    uint8_t* at(int x, int y) { return &rgba[((size_t)y * width + x) * 4]; }
    /// The same, read only.
    const uint8_t* at(int x, int y) const { return &rgba[((size_t)y * width + x) * 4]; }
};
