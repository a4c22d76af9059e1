// The image formats other than PNG on the desktop: JPEG, GIF, BMP, TIFF and
// WebP read, and any format written by suffix, through the image library.
// Its messages stay in here: the toolkit gives its own short reasons.
#include "shell/imagecodecs.h"

#include <Magick++.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace zktoolkit {
namespace codecs {

namespace {

std::string damaged(const std::string& format) {
    return "a damaged " + std::string(format == "WEBP" ? "WebP" : format) + " file";
}

// A warning leaves the image read (or its size known); an error does not.
template <class Read> bool attempt(Read read) {
    try {
        read();
        return true;
    } catch (const Magick::Warning&) {
        return true;
    } catch (const Magick::Exception&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void start(const char* programPath) {
    static std::once_flag once;
    std::call_once(once, [&] { Magick::InitializeMagick(programPath); });
}

bool otherSize(const std::string& bytes, const std::string& format, int* width, int* height,
               std::string* reason) {
    start(nullptr);
    Magick::Image image;
    bool ok = attempt([&] {
        image.magick(format);
        image.ping(Magick::Blob(bytes.data(), bytes.size()));
    });
    if (!ok) {
        if (reason) *reason = damaged(format);
        return false;
    }
    *width = (int)image.columns();
    *height = (int)image.rows();
    return true;
}

bool decodeOther(const std::string& bytes, const std::string& format, ZPixels* out,
                 std::string* reason) {
    start(nullptr);
    Magick::Image image;
    ZPixels pixels;
    bool ok = attempt([&] {
        image.magick(format);
        image.read(Magick::Blob(bytes.data(), bytes.size()));
    });
    ok = ok && image.columns() > 0 && image.rows() > 0 && attempt([&] {
        pixels = ZPixels((int)image.columns(), (int)image.rows());
        const size_t n = (size_t)pixels.width * pixels.height;
        if (image.matte()) {
            image.write(0, 0, image.columns(), image.rows(), "RGBA", Magick::CharPixel,
                        pixels.rgba.data());
            return;
        }
        // Without alpha the library's opacity is left unset: the colours
        // alone, made opaque here.
        std::vector<uint8_t> rgb(n * 3);
        image.write(0, 0, image.columns(), image.rows(), "RGB", Magick::CharPixel, rgb.data());
        for (size_t i = 0; i < n; i++) {
            std::copy(&rgb[i * 3], &rgb[i * 3] + 3, &pixels.rgba[i * 4]);
            pixels.rgba[i * 4 + 3] = 255;
        }
    });
    if (!ok) {
        if (reason) *reason = damaged(format);
        return false;
    }
    *out = std::move(pixels);
    return true;
}

bool writeOther(const std::string& path, const ZPixels& pixels, std::string* reason) {
    start(nullptr);
    std::string why;
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != (size_t)pixels.width * pixels.height * 4)
        why = "the picture's bytes do not match its size";
    else
        try {
            Magick::Image image((unsigned)pixels.width, (unsigned)pixels.height, "RGBA",
                                Magick::CharPixel, pixels.rgba.data());
            image.write(path);
        } catch (const Magick::Warning&) {
        } catch (const Magick::ErrorFileOpen&) {
            why = "cannot write the file";
        } catch (const Magick::Exception&) {
            why = "cannot write an image file of that name (is its suffix an image format?)";
        }
    if (!why.empty() && reason) *reason = why;
    return why.empty();
}

} // namespace codecs
} // namespace zktoolkit
