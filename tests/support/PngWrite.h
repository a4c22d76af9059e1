// PNG files of every kind made with libpng for tests of image decoding: the
// colour type, bit depth, interlacing, palette and transparency chunk as
// asked, from samples given as plain integers.
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct PngLayout {
    int width = 0, height = 0;
    int colorType = PNG_COLOR_TYPE_RGB; // PNG_COLOR_TYPE_...
    int bitDepth = 8;
    bool interlaced = false;
    // Row by row, each pixel's samples in the file's order (grey; grey,
    // alpha; red, green, blue; ...; a palette index), each of bitDepth bits.
    std::vector<int> samples;
    std::vector<png_color> palette;
    std::vector<uint8_t> paletteAlpha; // tRNS of a paletted image
    std::vector<int> key;              // tRNS of a grey or RGB image: the colour made transparent
};

inline int pngChannels(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

namespace pngwrite_detail {

inline void append(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append((const char*)data, n);
}

inline void noFlush(png_structp) {}

// The rows packed as the file stores them: samples of under 8 bits share a
// byte, the first in the high bits; 16-bit samples big-endian.
inline std::vector<std::vector<uint8_t>> packedRows(const PngLayout& s) {
    const int n = pngChannels(s.colorType) * s.width;
    std::vector<std::vector<uint8_t>> rows(s.height);
    for (int y = 0; y < s.height; y++) {
        std::vector<uint8_t>& row = rows[y];
        row.assign(((size_t)n * s.bitDepth + 7) / 8, 0);
        for (int i = 0; i < n; i++) {
            const int v = s.samples[(size_t)y * n + i];
            if (s.bitDepth == 16) {
                row[2 * i] = (uint8_t)(v >> 8);
                row[2 * i + 1] = (uint8_t)v;
            } else {
                const int bit = i * s.bitDepth;
                row[bit / 8] |= (uint8_t)(v << (8 - s.bitDepth - bit % 8));
            }
        }
    }
    return rows;
}

inline bool write(const PngLayout& s, std::vector<png_bytep>& pointers, std::string* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append, noFlush);
    png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colorType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), (int)s.palette.size());
    png_color_16 key{};
    if (!s.key.empty()) {
        key.gray = (png_uint_16)s.key[0];
        if (s.key.size() == 3) {
            key.red = (png_uint_16)s.key[0];
            key.green = (png_uint_16)s.key[1];
            key.blue = (png_uint_16)s.key[2];
        }
    }
    if (!s.paletteAlpha.empty() || !s.key.empty())
        png_set_tRNS(png, info, s.paletteAlpha.empty() ? nullptr : s.paletteAlpha.data(),
                     (int)s.paletteAlpha.size(), s.key.empty() ? nullptr : &key);
    png_write_info(png, info);
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace pngwrite_detail

// The bytes of the PNG file the layout describes.
inline std::string pngBytes(const PngLayout& s) {
    std::vector<std::vector<uint8_t>> rows = pngwrite_detail::packedRows(s);
    std::vector<png_bytep> pointers;
    for (std::vector<uint8_t>& row : rows)
        pointers.push_back(row.data());
    std::string out;
    if (!pngwrite_detail::write(s, pointers, &out)) throw std::runtime_error("libpng failed");
    return out;
}
