#include "gfx/ZImage.h"

#include "zgl/zgl.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gfx/ZImageError.h"
#include "gfx/ZImageQuad.h"
#include "draw/ZScopedTextureBinding.h"
#include "draw/files.h"
#include "draw/utils.h"

zkgfx::ZImageLibraryStart::ZImageLibraryStart() {
    static bool started = false;
    if (!started) Magick::InitializeMagick(nullptr);
    started = true;
}

ZImage::ZImage() {
    initMem();
}

ZImage::ZImage(const char* path) {
    initMem();
    load(path);
}

ZImage::~ZImage() {
    deleteGLResources();
}

void ZImage::initMem() {
    displayList = 0;
}

namespace {

const size_t kMaxFileBytes = ZImage::kMaxFileBytes;

// The raster format the bytes begin with, by its signature; "" for none the
// toolkit reads. Only these reach the image library, each with its format
// named, so a file of another kind (SVG, a script, text) is never handed to
// a reader that would follow links or run it.
std::string rasterFormat(const std::string& b) {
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

const char* const kFormats = "PNG, JPEG, GIF, BMP, TIFF or WebP";

// A file read whole for the image library: its bytes and their format, or
// what kept it back and why.
struct ImageFile {
    enum Trouble { none, refused, unreadable, notAnImage };
    Trouble trouble = none; // refused: not a regular file, or too large
    std::string reason;
    Magick::Blob blob;
    std::string format;
};

ImageFile readImageFile(const std::string& path) {
    ImageFile f;
    std::string bytes;
    struct stat info;
    bool present = ::stat(path.c_str(), &info) == 0;
    if (!zktoolkit::readRegularFile(path, kMaxFileBytes, &bytes, &f.reason)) {
        bool refused = present && (!S_ISREG(info.st_mode) || (size_t)info.st_size > kMaxFileBytes);
        f.trouble = refused ? ImageFile::refused : ImageFile::unreadable;
        // In the words the image library used when it opened files itself.
        if (!refused) f.reason = "Magick: Unable to open file (" + f.reason + ")";
        return f;
    }
    f.format = rasterFormat(bytes);
    if (f.format.empty()) {
        f.trouble = ImageFile::notAnImage;
        f.reason = std::string("not a ") + kFormats + " image";
        return f;
    }
    f.blob = Magick::Blob(bytes.data(), bytes.size());
    return f;
}

} // namespace

void ZImage::load(const char* path) {
    // The file is read by the toolkit and handed over as a blob of a known
    // raster format. What cannot be read throws the image library's error
    // type, as reading by name did; what is not a regular file or is too
    // large throws ZImageError.
    if (!path) throw Magick::ErrorFileOpen("no file named (a null path)");
    ImageFile f = readImageFile(path);
    std::string what = std::string(path) + ": " + f.reason;
    if (f.trouble == ImageFile::refused) throw ZImageError(path, "unreadable (" + f.reason + ")");
    if (f.trouble == ImageFile::unreadable) throw Magick::ErrorFileOpen(what);
    if (f.trouble == ImageFile::notAnImage) throw Magick::ErrorMissingDelegate(what);
    magick(f.format);
    // The size comes from the file's header first, so an image too large
    // for a texture is refused before its pixels are decoded (a huge one
    // would take gigabytes). A format that gives no size unread is read.
    ping(f.blob);
    if (columns() != 0 || rows() != 0) getNextHighestGLTexSize();
    read(f.blob);
    fileName(path);
    prepare();
}

namespace {

// The image library's message for a file it could not read, on one line.
std::string unreadable(const Magick::Exception& e) {
    return "unreadable (" + zktoolkit::oneLine(e.what()) + ")";
}

} // namespace

void ZImage::loadFile(const std::string& path) {
    ImageFile f = readImageFile(path);
    if (f.trouble != ImageFile::none) throw ZImageError(path, "unreadable (" + f.reason + ")");
    magick(f.format);
    try {
        ping(f.blob);
    } catch (const Magick::Warning&) {
        // A warning about a readable file: its size is known.
    } catch (const Magick::Exception& e) {
        throw ZImageError(path, unreadable(e));
    }
    unsigned int s = std::max(columns(), rows());
    std::string size = std::to_string(columns()) + "x" + std::to_string(rows()) + " pixels";
    const int most = maxTextureSide();
    const std::string tooLarge = "; a side may be at most " + std::to_string(most) + ")";
    if (s > (unsigned)most) throw ZImageError(path, "too large (" + size + tooLarge);
    // A format that gives no size unread (0 x 0) is read to find it.
    if (s == 1) throw ZImageError(path, "too small (" + size + "; a texture needs a side of 2)");
    try {
        read(f.blob);
    } catch (const Magick::Warning&) {
        if (columns() == 0 || rows() == 0) throw ZImageError(path, "unreadable (no pixels)");
    } catch (const Magick::Exception& e) {
        throw ZImageError(path, unreadable(e));
    }
    s = std::max(columns(), rows());
    size = std::to_string(columns()) + "x" + std::to_string(rows()) + " pixels";
    if (s > (unsigned)most) throw ZImageError(path, "too large (" + size + tooLarge);
    if (s < 2) throw ZImageError(path, "too small (" + size + "; a texture needs a side of 2)");
    fileName(path);
    largeSides = true;
    prepare();
}

void ZImage::loadMemory(unsigned char* bytes, int width, int height) {
    // Checked before the image library sees them: it asserts on a null
    // buffer, throws its own errors for sizes that are not positive (leaking
    // what it had made) and would read width * height * 3 bytes of any size.
    std::string size = std::to_string(width) + "x" + std::to_string(height) + " pixels";
    if (!bytes) throw ZImageError("from memory", "no pixels (a null buffer for " + size + ")");
    if (width <= 0 || height <= 0)
        throw ZImageError("from memory", "no pixels (" + size + " asked for)");
    if (std::max(width, height) > 1024) {
        // As update() would for an image of that size: no texture, the int 0.
        deleteGLResources();
        throw 0;
    }
    read((unsigned int)width, (unsigned int)height, "RGB", Magick::CharPixel, bytes);
    prepare();
}

namespace {

// The largest channel value of the image library's pixels (its quantum).
const double kQuantumMax = (double)(Magick::Quantum)~(Magick::Quantum)0;

Magick::Quantum toQuantum(uint8_t v) {
    return (Magick::Quantum)(v * (kQuantumMax / 255.0) + 0.5);
}

uint8_t fromQuantum(Magick::Quantum q) {
    return (uint8_t)(q * (255.0 / kQuantumMax) + 0.5);
}

} // namespace

void ZImage::updatePixels(const ZPixels& p) {
    std::string size = std::to_string(p.width) + "x" + std::to_string(p.height) + " pixels";
    if (p.width <= 0 || p.height <= 0)
        throw ZImageError("from memory", "no pixels (" + size + " given)");
    const size_t n = (size_t)p.width * p.height;
    if (p.rgba.size() != n * 4)
        throw ZImageError("from memory", "no pixels (" + std::to_string(p.rgba.size()) +
                                             " bytes for " + size + " of 4 bytes)");
    if (std::max(p.width, p.height) > 1024)
        throw ZImageError("from memory", "too large (" + size + "; a side may be at most 1024)");
    // The colours as RGB bytes, then each pixel's alpha as the library's
    // opacity (0 opaque), which update() turns into the texels' alpha.
    std::vector<unsigned char> rgb(n * 3);
    for (size_t i = 0; i < n; i++)
        std::copy(&p.rgba[i * 4], &p.rgba[i * 4] + 3, &rgb[i * 3]);
    read((unsigned int)p.width, (unsigned int)p.height, "RGB", Magick::CharPixel, rgb.data());
    modifyImage();
    type(Magick::TrueColorType);
    pixels = getPixels(0, 0, columns(), rows());
    for (size_t i = 0; i < n; i++)
        pixels[i].opacity = (Magick::Quantum)(kQuantumMax - toQuantum(p.rgba[i * 4 + 3]));
    update();
}

ZPixels ZImage::toPixels() {
    if (!pixels || columns() == 0 || rows() == 0) return ZPixels();
    ZPixels out((int)columns(), (int)rows());
    for (size_t i = 0; i < (size_t)out.width * out.height; i++) {
        const Magick::PixelPacket& q = pixels[i];
        uint8_t* to = &out.rgba[i * 4];
        to[0] = fromQuantum(q.red);
        to[1] = fromQuantum(q.green);
        to[2] = fromQuantum(q.blue);
        to[3] = (uint8_t)(255 - fromQuantum(q.opacity));
    }
    return out;
}

void ZImage::prepare() {
    modifyImage();
    type(Magick::TrueColorType);
    pixels = getPixels(0, 0, columns(), rows());
    update();
}

int ZImage::maxTextureSide() {
    int side = 0;
    zgl::getIntegerv(zgl::MAX_TEXTURE_SIZE, &side);
    return std::max(side, 1024); // GL promises 1024 at least (none without a context)
}

int ZImage::textureSide() {
    if (!largeSides) return getNextHighestGLTexSize();
    unsigned int s = std::max(columns(), rows()), side = 2;
    while (side < s)
        side *= 2;
    if (s < 2 || side > (unsigned)maxTextureSide()) throw 0;
    return (int)side;
}

int ZImage::getNextHighestGLTexSize() {
    unsigned int s = std::max(columns(), rows());
    for (unsigned int side = 2; side <= 1024; side *= 2)
        if (s > side / 2 && s <= side) return (int)side;
    throw 0;
}

void ZImage::update() {
    update(0);
}

void ZImage::update(int white) {
    syncPixels();
    deleteGLResources();
    const int S = textureSide();
    if (S > 1024) return updateLarge(S, white);

    // Texels outside the image stay opaque red, so a badly placed image shows.
    std::vector<float> texels((size_t)S * S * 4);
    for (size_t i = 0; i < texels.size(); i += 4) {
        texels[i] = 1;
        texels[i + 1] = 0;
        texels[i + 2] = 0;
        texels[i + 3] = 1;
    }
    const unsigned int cols = columns(), rowCount = rows();
    for (unsigned int j = 0; j < cols; j++) {
        for (unsigned int k = 0; k < rowCount; k++) {
            Magick::Color c(pixels[(size_t)k * cols + j]);
            Magick::ColorRGB rgb(c);
            float* t = &texels[((size_t)k * S + j) * 4];
            t[0] = white ? 1.0f : (float)rgb.red();
            t[1] = white ? 1.0f : (float)rgb.green();
            t[2] = white ? 1.0f : (float)rgb.blue();
            // The library's alpha is opacity (0 opaque); GL's alpha is coverage.
            t[3] = (float)(1 - c.alpha());
        }
    }

    makeTexture(S, zgl::FLOAT, texels.data());
}

// The texture of side S from RGBA texels of the type given, its mipmaps, and
// the display list that draws it as the unit square.
void ZImage::makeTexture(int S, unsigned int type, const void* texels) {
    zgl::genTextures(1, &texture);
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::LINEAR);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::LINEAR_MIPMAP_LINEAR);
    zgl::build2DMipmaps(zgl::TEXTURE_2D, 4, S, S, zgl::RGBA, type, texels);
    zgl::texImage2D(zgl::TEXTURE_2D, 0, 4, S, S, 0, zgl::RGBA, type, texels);

    displayList = zgl::createMeshes(1);
    zgl::beginMesh(displayList);
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    drawUnitSquare();
    zgl::bindTexture(zgl::TEXTURE_2D, 0);
    zgl::endMesh();

    zgl::bindTexture(zgl::TEXTURE_2D, 0);
}

// A side over 1024 (from loadFile only): 8-bit texels, a quarter of the
// floats' memory, which at 16384 would be 4 GiB.
void ZImage::updateLarge(int S, int white) {
    std::vector<uint8_t> texels((size_t)S * S * 4);
    for (size_t i = 0; i < texels.size(); i += 4) {
        texels[i] = 255;
        texels[i + 3] = 255;
    }
    const unsigned int cols = columns(), rowCount = rows();
    auto byte = [](double v) { return (uint8_t)std::lround(std::min(1.0, std::max(0.0, v)) * 255); };
    for (unsigned int k = 0; k < rowCount; k++)
        for (unsigned int j = 0; j < cols; j++) {
            Magick::Color c(pixels[(size_t)k * cols + j]);
            Magick::ColorRGB rgb(c);
            uint8_t* t = &texels[((size_t)k * S + j) * 4];
            t[0] = white ? 255 : byte(rgb.red());
            t[1] = white ? 255 : byte(rgb.green());
            t[2] = white ? 255 : byte(rgb.blue());
            t[3] = byte(1 - c.alpha());
        }
    makeTexture(S, zgl::UNSIGNED_BYTE, texels.data());
}

void ZImage::drawList() {
    ZScopedTextureBinding binding;
    zgl::drawMesh(displayList);
}

void ZImage::draw() {
    ZScopedTextureBinding binding;
    float S = (float)textureSide();
    zgl::pushMatrix();
    zgl::scalef(S, S, S);
    zgl::drawMesh(displayList);
    zgl::popMatrix();
}

void ZImage::deleteGLResources() {
    if (displayList == 0) return;
    zgl::deleteMeshes(displayList, 1);
    zgl::deleteTextures(1, &texture);
    if (placedTexture) zgl::deleteTextures(1, &placedTexture);
    displayList = 0;
    texture = 0;
    placedTexture = 0;
}

namespace {

// The texture placed drawing samples: level 0 of `texture` as it is (so both
// show the same pixels), its fill texels repeating the image's last column,
// then its last row, clamped at its edges. T and type: the texels' kind.
template <class T>
uint32_t makePlacement(uint32_t texture, int S, size_t cols, size_t rowCount, zgl::Enum type) {
    std::vector<T> texels((size_t)S * S * 4);
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    zgl::getTexImage(zgl::TEXTURE_2D, 0, zgl::RGBA, type, texels.data());
    for (size_t k = 0; k < (size_t)S; k++) {
        const T* edge = &texels[(std::min(k, rowCount - 1) * S + cols - 1) * 4];
        T* row = &texels[k * S * 4];
        for (size_t j = k < rowCount ? cols : 0; j < (size_t)S; j++) {
            const T* from = j < cols ? &texels[((rowCount - 1) * S + j) * 4] : edge;
            std::copy(from, from + 4, row + j * 4);
        }
    }
    uint32_t name = 0;
    zgl::genTextures(1, &name);
    zgl::bindTexture(zgl::TEXTURE_2D, name);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::LINEAR);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::LINEAR_MIPMAP_LINEAR);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_S, zgl::CLAMP_TO_EDGE);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_T, zgl::CLAMP_TO_EDGE);
    zgl::build2DMipmaps(zgl::TEXTURE_2D, 4, S, S, zgl::RGBA, type, texels.data());
    zgl::texImage2D(zgl::TEXTURE_2D, 0, 4, S, S, 0, zgl::RGBA, type, texels.data());
    return name;
}

} // namespace

uint32_t ZImage::placementTexture() {
    if (displayList == 0) return 0;
    if (placedTexture) return placedTexture;
    ZScopedTextureBinding binding;
    const int S = textureSide();
    // Over 1024 a side (loadFile's large images) in bytes, as update made them.
    placedTexture = S > 1024
                        ? makePlacement<uint8_t>(texture, S, columns(), rows(), zgl::UNSIGNED_BYTE)
                        : makePlacement<float>(texture, S, columns(), rows(), zgl::FLOAT);
    return placedTexture;
}

void ZImage::drawAt(float x, float y) {
    drawAt(x, y, (float)columns(), (float)rows());
}

void ZImage::drawAt(float x, float y, float w, float h, float angle, float anchorX, float anchorY) {
    drawPart(ZRect(0, 0, (float)columns(), (float)rows()), x, y, w, h, angle, anchorX, anchorY);
}

void ZImage::drawPart(const ZRect& source, float x, float y, float w, float h, float angle,
                      float anchorX, float anchorY) {
    if (displayList == 0) return;
    unsigned name = placementTexture();
    ZImageQuad q = placeImageQuad(textureSide(), (float)columns(), (float)rows(),
                                  source, x, y, w, h, angle, anchorX, anchorY);
    // Consecutive placements of this texture are gathered into one draw.
    zgl::drawTexturedQuads(name, q.corners, q.texCoords, 4, nullptr);
}
