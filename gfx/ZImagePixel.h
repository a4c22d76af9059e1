/// \file
/// One pixel of a ZImage.
#pragma once

#include <cstdint>

/// A pixel of an image: red, green, blue and alpha from 0 to 255 (alpha 255
/// is opaque, 0 fully transparent). ZImage::pixels holds them row by row;
/// change them and call update() to show the change.
/// \ingroup images
struct ZImagePixel {
    uint8_t red = 0;   ///< 0 to 255
    uint8_t green = 0; ///< 0 to 255
    uint8_t blue = 0;  ///< 0 to 255
    uint8_t alpha = 255; ///< 255 opaque

    ZImagePixel() = default; ///< opaque black
    /// The colour given, alpha 255 unless given.
    ZImagePixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
        : red(r), green(g), blue(b), alpha(a) {}
};
