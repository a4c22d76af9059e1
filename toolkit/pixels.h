// Reading back what has been drawn: single pixels, the whole window as an
// image, and row storage for RGB rows.
#pragma once

#include <Magick++.h>

extern unsigned char* rawpixels;

// Colour of window pixel (x, y), y counted from the top; black outside.
Magick::ColorRGB getScreenPixel(int x, int y);
// Writes the window to path; the format follows the suffix.
void saveScreen(const char* path);
unsigned char** make_pixels(int width, int count);

namespace zktoolkit {
// A new image of the window, top row first; the caller deletes it.
Magick::Image* getPixels();
} // namespace zktoolkit
