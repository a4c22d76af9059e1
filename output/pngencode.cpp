#include "output/pngencode.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>

#include "output/ZFrame.h"

namespace zktoolkit {

namespace {

// zlib level 1 and every row filtered against the row above: about two and
// a half times the speed of libpng's default (level 6, each row's filter
// chosen by trying all five) for files of about the same size on paintings;
// the pixels are the same whatever the level and filter.
const int kCompressionLevel = 1;

void append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append((const char*)data, length);
}

void noFlush(png_structp) {}

// Runs libpng over the frame; false when libpng reported an error. Kept free
// of objects with destructors, since libpng's errors jump out of it.
bool encodeInto(const ZFrame& frame, std::string* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append, noFlush);
    png_set_IHDR(png, info, (png_uint_32)frame.width, (png_uint_32)frame.height, 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kCompressionLevel);
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_write_info(png, info);
    const size_t stride = (size_t)frame.width * 3;
    for (int row = frame.height - 1; row >= 0; row--) // GL's rows are bottom first
        png_write_row(png, const_cast<png_bytep>(frame.rgb.data() + stride * row));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::string encodePng(const ZFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgb.size() != (size_t)frame.width * frame.height * 3)
        throw std::runtime_error("a frame of " + std::to_string(frame.width) + "x" +
                                 std::to_string(frame.height) + " pixels cannot be encoded");
    std::string bytes;
    bytes.reserve(frame.rgb.size() / 4);
    if (!encodeInto(frame, &bytes)) throw std::runtime_error("the PNG encoder failed");
    return bytes;
}

} // namespace zktoolkit
