// The image formats other than PNG, read by the platform: the desktop's
// image library (shell/imagemagick.cpp) or the browser in the page
// (web/imagecodecs.cpp). shell/imagefile.cpp calls these for every format
// imageFormat() knows but PNG. Each returns false with a one-line reason.
#pragma once

#include <string>

#include "shell/ZPixels.h"

/// \cond internal
namespace zktoolkit {
namespace codecs {
// The size of the image of the format given held in bytes, from its header.
bool otherSize(const std::string& bytes, const std::string& format, int* width, int* height,
               std::string* reason);
// Decodes it into RGBA bytes, top row first.
bool decodeOther(const std::string& bytes, const std::string& format, ZPixels* out,
                 std::string* reason);
// Writes the pixels to path in the format its suffix names.
bool writeOther(const std::string& path, const ZPixels& pixels, std::string* reason);
// Starts the library once; programPath may be null.
void start(const char* programPath);
} // namespace codecs
} // namespace zktoolkit
/// \endcond
