#include "shell/pixels.h"

#include "zgl/zgl.h"
#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

#include "shell/imagefile.h"
#include "shell/multisample.h"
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

// Reads the rectangle (x, y, w, h) of the drawing buffer into out: RGB (or
// the format given), rows packed, bottom row first.
void readRectInto(int x, int y, int w, int h, unsigned char* out, zgl::Enum format = zgl::RGB) {
    int alignment = 4;
    zgl::getIntegerv(zgl::PACK_ALIGNMENT, &alignment);
    zgl::pixelStorei(zgl::PACK_ALIGNMENT, 1);
    countRead();
    zktoolkit::ZResolvedWindowRead resolved(x, y, w, h);
    zgl::readPixels(x, y, w, h, format, zgl::UNSIGNED_BYTE, out);
    zgl::pixelStorei(zgl::PACK_ALIGNMENT, alignment);
}

// Reads the whole drawing buffer into out.
void readWindowInto(unsigned char* out) {
    readRectInto(0, 0, zktoolkit::bufferWidth(), zktoolkit::bufferHeight(), out);
}

// The buffer's pixels that show window pixel (x, y) of a frame scaled into
// the view: the mean of their colours.
ZScreenColor scaledPixel(int x, int y, const int view[4]) {
    const long long w = zktoolkit::width(), h = zktoolkit::height();
    const int x0 = view[0] + (int)(x * view[2] / w);
    const int x1 = std::max(x0 + 1, view[0] + (int)((x + 1) * view[2] / w));
    const int top = view[1] + view[3];
    const int y0 = top - std::max(1, (int)((y + 1) * view[3] / h));
    const int y1 = std::max(y0 + 1, top - (int)(y * view[3] / h));
    const int n = (x1 - x0) * (y1 - y0);
    std::vector<unsigned char> p((size_t)n * 3);
    readRectInto(x0, y0, x1 - x0, y1 - y0, p.data());
    double sum[3] = {0, 0, 0};
    for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++)
            sum[c] += p[(size_t)i * 3 + c];
    return ZScreenColor(sum[0] / n / 255.0, sum[1] / n / 255.0, sum[2] / n / 255.0);
}

// Reads the whole window into rawpixels.
void readWindow() {
    size_t need = (size_t)zktoolkit::bufferWidth() * zktoolkit::bufferHeight() * 3;
    if (!rawpixels || need > rawpixelsSize) {
        std::free(rawpixels);
        rawpixels = (unsigned char*)std::malloc(need);
        if (!rawpixels) throw std::bad_alloc();
        rawpixelsSize = need;
    }
    readWindowInto(rawpixels);
}

// The window as RGBA pixels (alpha 255), top row first, read through
// rawpixels.
ZPixels windowImage() {
    readWindow();
    const int w = zktoolkit::bufferWidth(), h = zktoolkit::bufferHeight();
    ZPixels image(w, h);
    for (int y = 0; y < h; y++) {
        const unsigned char* from = rawpixels + (size_t)(h - 1 - y) * w * 3; // bottom row first
        uint8_t* to = image.at(0, y);
        for (int x = 0; x < w; x++, from += 3, to += 4) {
            std::copy(from, from + 3, to);
            to[3] = 255;
        }
    }
    return image;
}

} // namespace

ZScreenColor getScreenPixel(int x, int y) {
    // GL leaves reads outside the window undefined; report black there.
    if (x < 0 || y < 0 || x >= zktoolkit::width() || y >= zktoolkit::height())
        return ZScreenColor(0.0, 0.0, 0.0);
    int view[4];
    zktoolkit::frameView(view);
    if (view[0] != 0 || view[1] != 0 || view[2] != zktoolkit::width() || view[3] != zktoolkit::height())
        return scaledPixel(x, y, view);
    // One row is written, so alignment padding never lands in the buffer;
    // the fourth byte is spare all the same.
    unsigned char p[4] = {0, 0, 0, 0};
    countRead();
    zktoolkit::ZResolvedWindowRead resolved(x, zktoolkit::height() - y - 1, 1, 1);
    zgl::readPixels(x, zktoolkit::height() - y - 1, 1, 1, zgl::RGB, zgl::UNSIGNED_BYTE, p);
    return ZScreenColor(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
}

void saveScreen(const char* path) {
    std::string reason;
    if (!zktoolkit::saveImage(path, windowImage(), &reason))
        throw std::runtime_error(std::string("cannot save the screen to ") + path + ": " + reason);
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

ZPixels getPixels() {
    return windowImage();
}

void readWindowRGB(std::vector<unsigned char>& out) {
    out.resize((size_t)bufferWidth() * bufferHeight() * 3);
    readWindowInto(out.data());
}

ZPixels readPixelsRGBA(int w, int h) {
    if (w <= 0 || h <= 0) return ZPixels();
    ZPixels out(w, h);
    readRectInto(0, 0, w, h, out.rgba.data(), zgl::RGBA);
    // GL gives the bottom row first; turn the rows over in place.
    const size_t row = (size_t)w * 4;
    for (int top = 0, bottom = h - 1; top < bottom; top++, bottom--)
        std::swap_ranges(out.rgba.begin() + (long)(top * row), out.rgba.begin() + (long)((top + 1) * row),
                         out.rgba.begin() + (long)(bottom * row));
    return out;
}

ZPixels screenPixels() {
    int viewport[4] = {0, 0, 0, 0}, framebuffer = 0;
    zgl::getIntegerv(zgl::DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    if ((unsigned)framebuffer == frameFramebuffer()) return readPixelsRGBA(bufferWidth(), bufferHeight());
    // A canvas's viewport covers it whole.
    zgl::getIntegerv(zgl::VIEWPORT, viewport);
    return readPixelsRGBA(viewport[0] + viewport[2], viewport[1] + viewport[3]);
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
