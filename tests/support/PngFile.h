// Reading back the PNG files a test made the program write.
#pragma once

#include <Magick++.h>

#include <cstdint>
#include <string>
#include <vector>

// A PNG's pixels as RGB bytes, bottom row first like a read of the frame;
// its size in *w and *h when asked.
inline std::vector<uint8_t> pngRGB(const std::string& path, int* w = nullptr, int* h = nullptr) {
    Magick::Image image(path);
    image.flip();
    if (w) *w = (int)image.columns();
    if (h) *h = (int)image.rows();
    std::vector<uint8_t> bytes((size_t)image.columns() * image.rows() * 3);
    image.write(0, 0, image.columns(), image.rows(), "RGB", Magick::CharPixel, bytes.data());
    return bytes;
}
