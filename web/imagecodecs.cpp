// The image formats other than PNG in the page: it reads PNG alone (through
// libpng, as the desktop does), so a file of another format known by its
// first bytes gets one line saying so.
#include "shell/imagecodecs.h"

namespace zktoolkit {
namespace codecs {

namespace {

bool pngAlone(const std::string& format, std::string* reason) {
    if (reason)
        *reason = "a " + std::string(format == "WEBP" ? "WebP" : format) +
                  " file, which the page cannot read (it reads PNG images alone)";
    return false;
}

} // namespace

void start(const char*) {}

bool otherSize(const std::string&, const std::string& format, int*, int*, std::string* reason) {
    return pngAlone(format, reason);
}

bool decodeOther(const std::string&, const std::string& format, ZPixels*, std::string* reason) {
    return pngAlone(format, reason);
}

bool writeOther(const std::string&, const ZPixels&, std::string* reason) {
    if (reason) *reason = "the page writes PNG files alone (a name ending in .png)";
    return false;
}

} // namespace codecs
} // namespace zktoolkit

// For the page's tests: the image file at path in the page's files decoded
// by the image module, as "W H" and its RGBA bytes in hex, or "error " and
// the reason.
#include <emscripten.h>

#include "shell/imagefile.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* vux_decode_image(const char* path) {
    static std::string out;
    ZPixels p;
    std::string reason;
    if (!zktoolkit::loadImage(path ? path : "", &p, &reason)) {
        out = "error " + reason;
        return out.c_str();
    }
    out = std::to_string(p.width) + " " + std::to_string(p.height) + " ";
    const char* digits = "0123456789abcdef";
    for (uint8_t b : p.rgba) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out.c_str();
}
