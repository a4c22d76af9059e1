#include "shell/pixels.h"

#include "zgl/zgl.h"
#include <png.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

#include "shell/shell.h"

unsigned char* rawpixels = nullptr;

namespace {

// Bytes rawpixels holds; it is enlarged when the window has grown.
size_t rawpixelsSize = 0;

long readsMade = 0, readsWaiting = 0;
int openRuns = 0;      // PixelReadRun scopes alive
bool runWaited = true; // the open run's first read has been made

// Counts one glReadPixels: it waits unless an earlier read of the open run
// already did.
void countRead() {
    readsMade++;
    if (openRuns > 0 && runWaited) return;
    readsWaiting++;
    if (openRuns > 0) runWaited = true;
}

// Reads the whole window into out: RGB, rows packed, bottom row first.
void readWindowInto(unsigned char* out) {
    int alignment = 4;
    zgl::getIntegerv(zgl::PACK_ALIGNMENT, &alignment);
    zgl::pixelStorei(zgl::PACK_ALIGNMENT, 1);
    countRead();
    zgl::readPixels(0, 0, zktoolkit::width(), zktoolkit::height(), zgl::RGB, zgl::UNSIGNED_BYTE, out);
    zgl::pixelStorei(zgl::PACK_ALIGNMENT, alignment);
}

// Reads the whole window into rawpixels.
void readWindow() {
    size_t need = (size_t)zktoolkit::width() * zktoolkit::height() * 3;
    if (!rawpixels || need > rawpixelsSize) {
        std::free(rawpixels);
        rawpixels = (unsigned char*)std::malloc(need);
        if (!rawpixels) throw std::bad_alloc();
        rawpixelsSize = need;
    }
    readWindowInto(rawpixels);
}

// The window as an image (its own copy of the pixels), top row first.
Magick::Image* windowImage() {
    readWindow();
    Magick::Image* image =
        new Magick::Image((unsigned int)zktoolkit::width(), (unsigned int)zktoolkit::height(),
                          "RGB", Magick::CharPixel, rawpixels);
    image->flip();
    return image;
}

} // namespace

Magick::ColorRGB getScreenPixel(int x, int y) {
    // GL leaves reads outside the window undefined; report black there.
    if (x < 0 || y < 0 || x >= zktoolkit::width() || y >= zktoolkit::height())
        return Magick::ColorRGB(0.0, 0.0, 0.0);
    // One row is written, so alignment padding never lands in the buffer;
    // the fourth byte is spare all the same.
    unsigned char p[4] = {0, 0, 0, 0};
    countRead();
    zgl::readPixels(x, zktoolkit::height() - y - 1, 1, 1, zgl::RGB, zgl::UNSIGNED_BYTE, p);
    return Magick::ColorRGB(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
}

void saveScreen(const char* path) {
    std::unique_ptr<Magick::Image> image(windowImage());
    image->write(path);
}

unsigned char** make_pixels(int width, int count) {
    // libpng's allocator aborts the process on a request of 0 bytes.
    if (width <= 0 || count <= 0) return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return nullptr;
    png_bytepp rows = (png_bytepp)png_malloc(png, (png_alloc_size_t)count * sizeof(png_bytep));
    for (int i = 0; i < count; i++)
        rows[i] = (png_bytep)png_malloc(png, (png_alloc_size_t)width * 3);
    // The structure only served as the allocator: rows come from libpng's
    // default allocator (malloc) and stay valid once it is gone.
    png_destroy_read_struct(&png, nullptr, nullptr);
    return rows;
}

namespace zktoolkit {

Magick::Image* getPixels() {
    return windowImage();
}

void readWindowRGB(std::vector<unsigned char>& out) {
    out.resize((size_t)width() * height() * 3);
    readWindowInto(out.data());
}

long pixelReads() {
    return readsMade;
}

long pixelReadsWaiting() {
    return readsWaiting;
}

PixelReadRun::PixelReadRun() {
    if (openRuns++ == 0) runWaited = false;
}

PixelReadRun::~PixelReadRun() {
    openRuns--;
}

} // namespace zktoolkit
