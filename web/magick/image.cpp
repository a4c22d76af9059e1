// Images for the web page: PNG files read with libpng into 16-bit pixels.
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
    // Both start null and the destructor accepts null, so a Reader is released properly at
    // whatever point readPng() returns or throws.
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
    ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
};

// libpng requires that an error handler never return. The message is copied into the Reader first,
// because the jump lands in readPng(), which then throws from C++ code instead of through libpng's
// C frames.
void onError(png_structp png, png_const_charp message) {
    static_cast<Reader*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

std::string readFile(const std::string& path) {
    // The unique_ptr closes the file on each way out, and does not call fclose when fopen gave
    // null.
    File f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) throw Exception("unable to open image '" + path + "': no such file");
    std::string bytes;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0;)
        bytes.append(buffer, n);
    return bytes;
}

// The bytes libpng reads next, from memory.
struct Source {
    const unsigned char* at;
    size_t left;
};

// libpng's read callback: hands out n bytes and moves the Source forward. Asking for more than is
// left goes to png_error, which does not return, so the copy below stays within the blob.
void readSource(png_structp png, png_bytep out, png_size_t n) {
    Source* s = static_cast<Source*>(png_get_io_ptr(png));
    if (n > s->left) png_error(png, "the file is cut off");
    std::copy(s->at, s->at + n, out);
    s->at += n;
    s->left -= n;
}

// Reads the header, or header and pixels (rows, 16 bits a channel, RGBA),
// of the PNG file whose bytes are given; name is for the messages.
bool readPng(const std::string& name, const void* bytes, size_t length, bool pixelsToo,
             unsigned* w, unsigned* h, std::vector<PixelPacket>* out) {
    Source source{static_cast<const unsigned char*>(bytes), length};
    // The length is tested first, so the signature check never reads past a shorter input.
    if (length < 8 || png_sig_cmp(source.at, 0, 8) != 0)
        throw Exception(name + " is not a PNG image (the page reads PNG alone)");
    Reader r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onError, onWarning);
    r.info = r.png ? png_create_info_struct(r.png) : nullptr;
    if (!r.info) throw Exception("out of memory reading '" + name + "'");
    // These buffers are declared before setjmp, so the jump back does not skip their construction
    // and the throw frees them.
    std::vector<png_uint_16> data;
    std::vector<png_bytep> rowPointers;
    // Returns 0 when set; an error in a later libpng call comes back here with 1, and r.error by
    // then holds onError()'s message.
    if (setjmp(png_jmpbuf(r.png))) throw Exception("'" + name + "': " + r.error);
    png_set_read_fn(r.png, &source, readSource);
    png_read_info(r.png, r.info);
    *w = png_get_image_width(r.png, r.info);
    *h = png_get_image_height(r.png, r.info);
    // A ping ends here, which is why it may pass a null out.
    if (!pixelsToo) return true;
    // Every format to RGBA of 16 bits: 8-bit values v become v * 257, as the
    // library stores them.
    png_set_expand(r.png);
    png_set_gray_to_rgb(r.png);
    // Adds alpha only where the image has none; 0xffff is opaque and ends as opacity 0 below.
    png_set_add_alpha(r.png, 0xffff, PNG_FILLER_AFTER);
    png_set_expand_16(r.png);
    png_set_swap(r.png); // little-endian 16-bit values
    png_read_update_info(r.png, r.info);
    // Four values a pixel: a 3 x 2 image takes 24, and its row 1 starts at value 12.
    data.resize((size_t)*w * *h * 4);
    rowPointers.resize(*h);
    for (unsigned y = 0; y < *h; y++)
        rowPointers[y] = reinterpret_cast<png_bytep>(&data[(size_t)y * *w * 4]);
    // Takes all the row pointers at once, since the passes of an interlaced file each revisit the
    // rows.
    png_read_image(r.png, rowPointers.data());
    out->resize((size_t)*w * *h);
    for (size_t i = 0; i < out->size(); i++) {
        PixelPacket& p = (*out)[i];
        p.red = data[i * 4];
        p.green = data[i * 4 + 1];
        p.blue = data[i * 4 + 2];
        // Opacity is alpha reversed: 8-bit alpha 128 is read as 32896 and stored as 32639.
        p.opacity = (Quantum)(65535 - data[i * 4 + 3]);
    }
    return true;
}

} // namespace

Image::Image(unsigned w, unsigned h, const std::string& map, StorageType type, const void* bytes) {
    read(w, h, map, type, bytes);
}

void Image::ping(const std::string& path) {
    const std::string bytes = readFile(path);
    ping(Blob(bytes.data(), bytes.size()));
}

void Image::read(const std::string& path) {
    const std::string bytes = readFile(path);
    read(Blob(bytes.data(), bytes.size()));
}

// Sets the size alone; on a fresh image getPixels() still returns null until a read.
void Image::ping(const Blob& blob) {
    unsigned w = 0, h = 0;
    readPng(file.empty() ? "the image" : file, blob.data(), blob.length(), false, &w, &h, nullptr);
    cols = w;
    rowCount = h;
}

// Decodes into locals first, so a file that fails to decode throws and leaves the image as it was.
void Image::read(const Blob& blob) {
    unsigned w = 0, h = 0;
    std::vector<PixelPacket> p;
    readPng(file.empty() ? "the image" : file, blob.data(), blob.length(), true, &w, &h, &p);
    cols = w;
    rowCount = h;
    packets.swap(p);
}

void Image::read(unsigned w, unsigned h, const std::string& map, StorageType, const void* bytes) {
    if (map != "RGB") throw Exception("the page reads pixels as RGB alone, not " + map);
    cols = w;
    rowCount = h;
    packets.assign((size_t)w * h, PixelPacket());
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < packets.size(); i++) {
        // Times 257 maps 0..255 exactly onto 0..65535: 255 gives 65535. Opacity keeps its default
        // 0, opaque.
        packets[i].red = (Quantum)(b[i * 3] * 257);
        packets[i].green = (Quantum)(b[i * 3 + 1] * 257);
        packets[i].blue = (Quantum)(b[i * 3 + 2] * 257);
    }
}

// Points into the image's own pixels, so writes take effect directly. The region's size is
// ignored: the next row is cols further on, not w. With 4 columns, (1, 2) is packet 9. The caller
// keeps x and y inside the image and drops the pointer once another read replaces the pixels.
PixelPacket* Image::getPixels(int x, int y, unsigned, unsigned) {
    if (packets.empty()) return nullptr;
    return &packets[(size_t)y * cols + x];
}

void Image::flip() {
    // With 5 rows, 0 and 4 swap, then 1 and 3, and row 2 stays. The test for zero rows keeps the
    // unsigned rowCount - 1 from wrapping.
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
