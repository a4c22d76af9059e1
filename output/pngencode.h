// PNG encoding of frames through the image module (shell/imagefile.h), safe
// on any thread (each call has its own encoder): 8-bit RGB, lossless, at a
// fast compression level.
#pragma once

#include <string>

class ZFrame;

namespace zktoolkit {
// The frame as the bytes of a PNG file, top row first. Throws
// std::runtime_error with a one-line reason.
std::string encodePng(const ZFrame& frame);
} // namespace zktoolkit
