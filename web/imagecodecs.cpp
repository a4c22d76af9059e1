// The image formats other than PNG in the page: JPEG, GIF, BMP and WebP are
// decoded by the browser before the program starts (web/pre/imagedecode.js,
// for every such file among the page's files) and found here by their
// bytes; the page writes PNG alone.
#include "shell/imagecodecs.h"

#include <emscripten.h>

#include <cstdint>

// 1 and the size when the browser decoded these bytes, 0 when it was never
// asked to, -1 when it could not decode them.
EM_JS(int, vuxDecodedSize, (const uint8_t* bytes, int n, int* w, int* h), {
    const hit = Module.vuxDecodedImage ? Module.vuxDecodedImage(HEAPU8.subarray(bytes, bytes + n)) : undefined;
    if (hit === undefined) return 0;
    if (hit === null) return -1;
    HEAP32[w >> 2] = hit.width;
    HEAP32[h >> 2] = hit.height;
    return 1;
});

// Its RGBA bytes into out (width * height * 4 of them).
EM_JS(void, vuxDecodedPixels, (const uint8_t* bytes, int n, uint8_t* out), {
    HEAPU8.set(Module.vuxDecodedImage(HEAPU8.subarray(bytes, bytes + n)).rgba, out);
});

namespace zktoolkit {
namespace codecs {

namespace {

std::string named(const std::string& format) {
    return format == "WEBP" ? "WebP" : format;
}

// The size the browser found, or false with the reason it has none.
bool decodedSize(const std::string& bytes, const std::string& format, int* w, int* h,
                 std::string* reason) {
    std::string why;
    if (format == "TIFF")
        why = "a TIFF file, which the browser cannot decode";
    else
        switch (vuxDecodedSize((const uint8_t*)bytes.data(), (int)bytes.size(), w, h)) {
        case 1:
            return true;
        case -1:
            why = "a damaged " + named(format) + " file";
            break;
        default:
            why = "a " + named(format) +
                  " file the page had not decoded (it decodes the JPEG, GIF, BMP and WebP files "
                  "among its files before the program starts)";
        }
    if (reason) *reason = why;
    return false;
}

} // namespace

void start(const char*) {}

bool otherSize(const std::string& bytes, const std::string& format, int* width, int* height,
               std::string* reason) {
    return decodedSize(bytes, format, width, height, reason);
}

bool decodeOther(const std::string& bytes, const std::string& format, ZPixels* out,
                 std::string* reason) {
    int w = 0, h = 0;
    if (!decodedSize(bytes, format, &w, &h, reason)) return false;
    ZPixels p(w, h);
    vuxDecodedPixels((const uint8_t*)bytes.data(), (int)bytes.size(), p.rgba.data());
    *out = std::move(p);
    return true;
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
