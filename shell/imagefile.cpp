// Image files: the formats by their first bytes, PNG through libpng in both
// directions, the others through the platform's codecs (shell/imagecodecs.h).
#include "shell/imagefile.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/files.h"
#include "shell/imagecodecs.h"

namespace zktoolkit {

namespace {

// The most pixels one image may have: 1 GiB of RGBA bytes.
const size_t kMaxPixels = (size_t)1 << 28;

bool fail(std::string* reason, const std::string& why) {
    if (reason) *reason = why;
    return false;
}

std::string sizeText(size_t w, size_t h) {
    return std::to_string(w) + "x" + std::to_string(h) + " pixels";
}

bool checkPixelCount(size_t w, size_t h, std::string* reason) {
    if (w == 0 || h == 0) return fail(reason, "no pixels (" + sizeText(w, h) + ")");
    if (w > kMaxPixels / h)
        return fail(reason, "too large (" + sizeText(w, h) + "; at most " +
                                std::to_string(kMaxPixels) + " pixels)");
    return true;
}

uint32_t bigEndian(const std::string& b, size_t at) {
    return (uint32_t)(uint8_t)b[at] << 24 | (uint32_t)(uint8_t)b[at + 1] << 16 |
           (uint32_t)(uint8_t)b[at + 2] << 8 | (uint32_t)(uint8_t)b[at + 3];
}

// The size in a PNG's header: the first chunk, IHDR, holds it.
bool pngSize(const std::string& b, int* w, int* h, std::string* reason) {
    if (b.size() < 24) return fail(reason, "a PNG file cut short");
    if (b.compare(12, 4, "IHDR") != 0) return fail(reason, "a damaged PNG file");
    const uint32_t width = bigEndian(b, 16), height = bigEndian(b, 20);
    if (width > 0x7fffffff || height > 0x7fffffff) return fail(reason, "a damaged PNG file");
    *w = (int)width;
    *h = (int)height;
    return true;
}

// libpng's reads and errors while decoding from memory. Its errors jump back
// to the setjmp in decodePngInto; what went wrong is kept here.
struct PngSource {
    const std::string* bytes;
    size_t at = 0;
    bool cut = false;      // the bytes ended before the image did
    bool tooLarge = false; // over kMaxPixels
    std::vector<png_bytep> rows;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t n) {
    PngSource* s = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > s->bytes->size() - s->at) {
        s->cut = true;
        png_error(png, "cut short");
    }
    std::copy(s->bytes->data() + s->at, s->bytes->data() + s->at + n, out);
    s->at += n;
}

void quietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void quietWarning(png_structp, png_const_charp) {}

// Every PNG to 8-bit RGBA: palettes and low bit depths expanded, tRNS made
// alpha, grey made RGB, 16 bits rounded to 8, opaque alpha added where there
// is none, interlaced passes combined. No gamma is applied. Kept free of
// objects with destructors, since libpng's errors jump out of it.
bool decodePngInto(PngSource* src, ZPixels* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, src, readFromMemory);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > kMaxPixels / h) {
        src->tooLarge = true;
        png_error(png, "too large");
    }
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *out = ZPixels((int)w, (int)h);
    src->rows.resize(h);
    for (png_uint_32 y = 0; y < h; y++)
        src->rows[y] = out->rgba.data() + (size_t)y * w * 4;
    png_read_image(png, src->rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool decodePng(const std::string& bytes, ZPixels* out, std::string* reason) {
    int w = 0, h = 0;
    if (!pngSize(bytes, &w, &h, reason)) return false;
    if (!checkPixelCount((size_t)w, (size_t)h, reason)) return false;
    PngSource src;
    src.bytes = &bytes;
    ZPixels pixels;
    if (!decodePngInto(&src, &pixels)) {
        if (src.cut) return fail(reason, "a PNG file cut short");
        return fail(reason, "a damaged PNG file");
    }
    *out = std::move(pixels);
    return true;
}

const char* const kFormats = "PNG, JPEG, GIF, BMP, TIFF or WebP";

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append((const char*)data, length);
}

void noFlush(png_structp) {}

// What encodePngInto writes: rows of `channels` bytes a pixel.
struct PngPicture {
    int width, height, channels;
    const uint8_t* rows;
    bool bottomFirst;
    int level; // zlib's, or -1 for libpng's default
};

// Runs libpng over the picture into *out; false when libpng reported an
// error. Kept free of objects with destructors, as decodePngInto.
bool encodePngInto(const PngPicture& p, std::string* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendBytes, noFlush);
    png_set_IHDR(png, info, (png_uint_32)p.width, (png_uint_32)p.height, 8,
                 p.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (p.level >= 0) {
        // Every row filtered against the row above at a fast level: about two
        // and a half times the speed of libpng's default (level 6, each row's
        // filter chosen by trying all five) for files of about the same size
        // on paintings; the pixels are the same whatever the level and filter.
        png_set_compression_level(png, p.level);
        png_set_filter(png, 0, PNG_FILTER_UP);
    }
    png_write_info(png, info);
    const size_t stride = (size_t)p.width * p.channels;
    for (int i = 0; i < p.height; i++) {
        const int row = p.bottomFirst ? p.height - 1 - i : i;
        png_write_row(png, const_cast<png_bytep>(p.rows + stride * row));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool encodeChecked(const PngPicture& p, std::string* out, std::string* reason) {
    if (p.width <= 0 || p.height <= 0 || !p.rows || (size_t)p.width > 0x7fffffff / (size_t)p.height)
        return fail(reason, "a picture of " + sizeText((size_t)std::max(p.width, 0),
                                                       (size_t)std::max(p.height, 0)) +
                                " cannot be a PNG file");
    std::string bytes;
    bytes.reserve((size_t)p.width * p.height * p.channels / 4);
    if (!encodePngInto(p, &bytes)) return fail(reason, "the PNG encoder failed");
    *out = std::move(bytes);
    return true;
}

bool isOpaque(const ZPixels& p) {
    for (size_t i = 3; i < p.rgba.size(); i += 4)
        if (p.rgba[i] != 255) return false;
    return true;
}

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    std::transform(end.begin(), end.end(), end.begin(), [](char c) { return (char)std::tolower(c); });
    return end == ".png";
}

} // namespace

std::string imageFormat(const std::string& b) {
    auto starts = [&](size_t at, const char* sig, size_t n) {
        return b.size() >= at + n && b.compare(at, n, sig, n) == 0;
    };
    if (starts(0, "\x89PNG\r\n\x1a\n", 8)) return "PNG";
    if (starts(0, "\xff\xd8\xff", 3)) return "JPEG";
    if (starts(0, "GIF87a", 6) || starts(0, "GIF89a", 6)) return "GIF";
    if (starts(0, "BM", 2) && b.size() >= 26) return "BMP";
    if (starts(0, "II*\0", 4) || starts(0, "MM\0*", 4)) return "TIFF";
    if (starts(0, "RIFF", 4) && starts(8, "WEBP", 4)) return "WEBP";
    return "";
}

namespace {

// The format of bytes, or false with the reason there is none.
bool formatOf(const std::string& bytes, std::string* format, std::string* reason) {
    if (bytes.empty()) return fail(reason, "an empty file");
    *format = imageFormat(bytes);
    if (format->empty()) return fail(reason, std::string("not an image (not a ") + kFormats + " file)");
    return true;
}

} // namespace

bool imageSize(const std::string& bytes, int* width, int* height, std::string* reason) {
    std::string format;
    if (!formatOf(bytes, &format, reason)) return false;
    if (format == "PNG") return pngSize(bytes, width, height, reason);
    return codecs::otherSize(bytes, format, width, height, reason);
}

bool decodeImage(const std::string& bytes, ZPixels* out, std::string* reason) {
    std::string format;
    if (!formatOf(bytes, &format, reason)) return false;
    if (format == "PNG") return decodePng(bytes, out, reason);
    int w = 0, h = 0;
    if (!codecs::otherSize(bytes, format, &w, &h, reason)) return false;
    if ((w != 0 || h != 0) && !checkPixelCount((size_t)w, (size_t)h, reason)) return false;
    return codecs::decodeOther(bytes, format, out, reason);
}

bool readImageFile(const std::string& path, std::string* bytes, std::string* reason) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return fail(reason, "no such file");
    std::string why;
    if (!readRegularFile(path, kMaxImageFileBytes, bytes, &why)) return fail(reason, why);
    return true;
}

bool loadImage(const std::string& path, ZPixels* out, std::string* reason) {
    std::string bytes;
    return readImageFile(path, &bytes, reason) && decodeImage(bytes, out, reason);
}

bool encodePng(const ZPixels& pixels, std::string* out, std::string* reason) {
    if (pixels.rgba.size() != (size_t)std::max(pixels.width, 0) * std::max(pixels.height, 0) * 4)
        return fail(reason, "the picture's bytes do not match its size");
    if (!isOpaque(pixels))
        return encodeChecked({pixels.width, pixels.height, 4, pixels.rgba.data(), false, -1}, out,
                             reason);
    // An opaque picture is written as RGB, a quarter smaller.
    std::vector<uint8_t> rgb(pixels.rgba.size() / 4 * 3);
    for (size_t i = 0, n = rgb.size() / 3; i < n; i++)
        std::copy(&pixels.rgba[i * 4], &pixels.rgba[i * 4] + 3, &rgb[i * 3]);
    return encodeChecked({pixels.width, pixels.height, 3, rgb.data(), false, -1}, out, reason);
}

bool encodePngRGB(int width, int height, const uint8_t* rows, bool bottomFirst, std::string* out,
                  std::string* reason) {
    return encodeChecked({width, height, 3, rows, bottomFirst, 1}, out, reason);
}

bool saveImage(const std::string& path, const ZPixels& pixels, std::string* reason) {
    if (!endsWithPng(path)) return codecs::writeOther(path, pixels, reason);
    return savePng(path, pixels, reason);
}

bool savePng(const std::string& path, const ZPixels& pixels, std::string* reason) {
    std::string bytes;
    if (!encodePng(pixels, &bytes, reason)) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail(reason, std::string("cannot write the file (") + std::strerror(errno) + ")");
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    written = std::fclose(f) == 0 && written;
    if (!written) {
        std::remove(path.c_str());
        return fail(reason, "cannot write the file whole");
    }
    return true;
}

void startImageLibrary(const char* programPath) {
    codecs::start(programPath);
}

} // namespace zktoolkit
