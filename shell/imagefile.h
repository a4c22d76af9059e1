/// \file
/// The toolkit's image files: reading PNG, JPEG, GIF, BMP, TIFF and WebP
/// files (known by their first bytes) into ZPixels, and writing ZPixels as
/// PNG. PNG is read and written with libpng everywhere, so a PNG gives the
/// same pixels on the desktop and in the page; the other formats are read
/// by the desktop's image library, and in the page by the browser's
/// decoder before the program starts (TIFF excepted).
///
/// Every call that can fail returns false and puts a short reason of one
/// line in *reason, in the toolkit's words ("no such file", "an empty file",
/// "a PNG file cut short", "not an image (...)"); the caller names the file.
///
///     ZPixels p;
///     std::string why;
///     if (!zktoolkit::loadImage("photo.png", &p, &why))
///         std::fprintf(stderr, "cannot load the image photo.png: %s\n", why.c_str());
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/ZPixels.h"

namespace zktoolkit {

/// \addtogroup canvases
/// @{

/// The largest image file read: 64 MiB.
constexpr size_t kMaxImageFileBytes = (size_t)64 << 20;

/// The format the bytes of an image file begin with: "PNG", "JPEG", "GIF",
/// "BMP", "TIFF" or "WEBP"; "" for none of them.
std::string imageFormat(const std::string& bytes);
/// The width and height of the image file held in bytes, from its header
/// where the format has one (the pixels are not decoded).
bool imageSize(const std::string& bytes, int* width, int* height, std::string* reason);
/// Decodes the image file held in bytes into *out: RGBA, 8 bits a channel,
/// top row first, alpha 255 where the file has none. Every kind of PNG
/// (grey, grey and alpha, RGB, RGBA, paletted with or without transparency,
/// 1 to 16 bits, interlaced) becomes these bytes the same way; 16-bit
/// channels are rounded to the nearest 8-bit value.
bool decodeImage(const std::string& bytes, ZPixels* out, std::string* reason);
/// Reads the file (a regular file of at most kMaxImageFileBytes) and
/// decodes it as decodeImage() does.
bool loadImage(const std::string& path, ZPixels* out, std::string* reason);
/// Reads the file whole into *bytes for the calls above, with their
/// reasons for a file that is missing, empty, not a regular file or too
/// large.
bool readImageFile(const std::string& path, std::string* bytes, std::string* reason);

/// The pixels as the bytes of a PNG file (RGBA, 8 bits a channel).
bool encodePng(const ZPixels& pixels, std::string* out, std::string* reason);
/// The same for width x height pixels of 3 bytes (RGB) from `rows`, rows
/// packed; bottomFirst: the last row of the picture comes first, as GL
/// reads them. Fast compression (level 1), for frames.
bool encodePngRGB(int width, int height, const uint8_t* rows, bool bottomFirst, std::string* out,
                  std::string* reason);
/// Writes the pixels to path, replacing any file there: a PNG for a name
/// ending in ".png" (any case), else, on the desktop, in the format the
/// suffix names as the image library knows it.
bool saveImage(const std::string& path, const ZPixels& pixels, std::string* reason);
/// Writes the pixels to path as a PNG file whatever its name, replacing any
/// file there; a file not written whole is removed.
bool savePng(const std::string& path, const ZPixels& pixels, std::string* reason);

/// \cond internal
/// Starts the desktop's image library (run() does, before it sets its own
/// stop signals); the calls above start it when they first need it.
void startImageLibrary(const char* programPath);
/// \endcond

/// @}

} // namespace zktoolkit
