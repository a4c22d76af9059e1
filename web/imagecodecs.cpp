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
