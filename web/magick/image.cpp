// Images for the web page: PNG files, or their bytes in memory, read with
// libpng into 16-bit pixels.
#include <Magick++.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace Magick {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// libpng reports an error by a long jump; the message is kept for the throw.
struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
    ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
};

void onError(png_structp png, png_const_charp message) {
    static_cast<Reader*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The whole file, which must be a PNG file.
std::string pngFile(const std::string& path) {
    File f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) throw Exception("unable to open image '" + path + "': no such file");
    std::string bytes;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0)
        bytes.append(chunk, n);
    return bytes;
}

// libpng's reads from a PNG file's bytes in memory.
struct Source {
    const unsigned char* data;
    size_t size, at;
};

void readBytes(png_structp png, png_bytep out, png_size_t n) {
    Source* s = static_cast<Source*>(png_get_io_ptr(png));
    if (n > s->size - s->at) png_error(png, "the file ends early");
    std::copy(s->data + s->at, s->data + s->at + n, out);
    s->at += n;
}

// Reads the header, or header and pixels (rows, 16 bits a channel, RGBA),
// of the PNG file held in bytes; name is what messages call it.
bool readPng(const std::string& name, const void* bytes, size_t size, bool pixelsToo, unsigned* w,
             unsigned* h, std::vector<PixelPacket>* out) {
    Source src{static_cast<const unsigned char*>(bytes), size, 8};
    if (size < 8 || png_sig_cmp(src.data, 0, 8) != 0)
        throw Exception("'" + name + "' is not a PNG image (the page reads PNG alone)");
    Reader r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onError, onWarning);
    r.info = r.png ? png_create_info_struct(r.png) : nullptr;
    if (!r.info) throw Exception("out of memory reading '" + name + "'");
    std::vector<png_uint_16> data;
    std::vector<png_bytep> rowPointers;
    if (setjmp(png_jmpbuf(r.png))) throw Exception("'" + name + "': " + r.error);
    png_set_read_fn(r.png, &src, readBytes);
    png_set_sig_bytes(r.png, 8);
    png_read_info(r.png, r.info);
    *w = png_get_image_width(r.png, r.info);
    *h = png_get_image_height(r.png, r.info);
    if (!pixelsToo) return true;
    // Every format to RGBA of 16 bits: 8-bit values v become v * 257, as the
    // library stores them.
    png_set_expand(r.png);
    png_set_gray_to_rgb(r.png);
    png_set_add_alpha(r.png, 0xffff, PNG_FILLER_AFTER);
    png_set_expand_16(r.png);
    png_set_swap(r.png); // little-endian 16-bit values
    png_read_update_info(r.png, r.info);
    data.resize((size_t)*w * *h * 4);
    rowPointers.resize(*h);
    for (unsigned y = 0; y < *h; y++)
        rowPointers[y] = reinterpret_cast<png_bytep>(&data[(size_t)y * *w * 4]);
    png_read_image(r.png, rowPointers.data());
    out->resize((size_t)*w * *h);
    for (size_t i = 0; i < out->size(); i++) {
        PixelPacket& p = (*out)[i];
        p.red = data[i * 4];
        p.green = data[i * 4 + 1];
        p.blue = data[i * 4 + 2];
        p.opacity = (Quantum)(65535 - data[i * 4 + 3]);
    }
    return true;
}

} // namespace

Image::Image(unsigned w, unsigned h, const std::string& map, StorageType type, const void* bytes) {
    read(w, h, map, type, bytes);
}

// The size, and the pixels when asked, of the PNG file in bytes; the image
// changes only once they are all read.
void Image::readFrom(const std::string& name, const void* bytes, size_t size, bool pixelsToo) {
    unsigned w = 0, h = 0;
    std::vector<PixelPacket> p;
    readPng(name, bytes, size, pixelsToo, &w, &h, &p);
    cols = w;
    rowCount = h;
    if (pixelsToo) packets.swap(p);
}

void Image::ping(const std::string& path) {
    std::string bytes = pngFile(path);
    readFrom(path, bytes.data(), bytes.size(), false);
}

void Image::read(const std::string& path) {
    std::string bytes = pngFile(path);
    readFrom(path, bytes.data(), bytes.size(), true);
}

void Image::ping(const Blob& blob) {
    readFrom(file.empty() ? "image" : file, blob.data(), blob.length(), false);
}

void Image::read(const Blob& blob) {
    readFrom(file.empty() ? "image" : file, blob.data(), blob.length(), true);
}

void Image::read(unsigned w, unsigned h, const std::string& map, StorageType, const void* bytes) {
    if (map != "RGB") throw Exception("the page reads pixels as RGB alone, not " + map);
    cols = w;
    rowCount = h;
    packets.assign((size_t)w * h, PixelPacket());
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < packets.size(); i++) {
        packets[i].red = (Quantum)(b[i * 3] * 257);
        packets[i].green = (Quantum)(b[i * 3 + 1] * 257);
        packets[i].blue = (Quantum)(b[i * 3 + 2] * 257);
    }
}

PixelPacket* Image::getPixels(int x, int y, unsigned, unsigned) {
    if (packets.empty()) return nullptr;
    return &packets[(size_t)y * cols + x];
}

void Image::flip() {
    for (unsigned top = 0, bottom = rowCount ? rowCount - 1 : 0; top < bottom; top++, bottom--)
        std::swap_ranges(packets.begin() + (long)top * cols, packets.begin() + (long)(top + 1) * cols,
                         packets.begin() + (long)bottom * cols);
}

void Image::write(const std::string& path) {
    throw Exception("cannot write '" + path + "': the page writes no image files");
}

void Image::write(Blob*) {
    throw Exception("the page encodes no images in memory");
}

} // namespace Magick
