#include "gfx/ZImage.h"

#include "zgl/zgl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gfx/ZImageError.h"
#include "gfx/ZImageQuad.h"
#include "draw/ZScopedTextureBinding.h"
#include "draw/utils.h"
#include "shell/imagefile.h"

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

// The zero makes deleteGLResources() return at once, so the first update() has nothing to free.
void ZImage::initMem() {
    displayList = 0;
}

namespace {

// The file's bytes, or ZImageError with the image module's reason.
std::string fileBytes(const std::string& path) {
    std::string bytes, reason;
    if (!zktoolkit::readImageFile(path, &bytes, &reason)) throw ZImageError(path, reason);
    return bytes;
}

std::string sizeText(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h) + " pixels";
}

} // namespace

void ZImage::clear() {
    deleteGLResources();
    store.clear();
    pixels = nullptr;
    cols = rowCount = 0;
    file.clear();
    largeSides = false;
}

void ZImage::load(const char* path) {
    if (!path) throw ZImageError("(no name)", "no file named (a null path)");
    std::string bytes = fileBytes(path), reason;
    // The size comes from the file's header first, so an image too large
    // for a texture is refused before its pixels are decoded (a huge one
    // would take gigabytes). A format that gives no size unread is read.
    // What fails leaves the image without pixels; a size that cannot be a
    // texture leaves it that size (for the caller's message), still without.
    int w = 0, h = 0;
    clear();
    if (!zktoolkit::imageSize(bytes, &w, &h, &reason)) throw ZImageError(path, reason);
    cols = (unsigned)w;
    rowCount = (unsigned)h;
    if (w != 0 || h != 0) getNextHighestGLTexSize();
    cols = rowCount = 0;
    ZPixels decoded;
    if (!zktoolkit::decodeImage(bytes, &decoded, &reason)) throw ZImageError(path, reason);
    file = path;
    prepare(decoded);
}

void ZImage::loadFile(const std::string& path) {
    std::string bytes = fileBytes(path), reason;
    clear(); // what fails leaves the image without pixels
    int w = 0, h = 0;
    if (!zktoolkit::imageSize(bytes, &w, &h, &reason)) throw ZImageError(path, reason);
    const int most = maxTextureSide();
    const std::string tooLarge = "; a side may be at most " + std::to_string(most) + ")";
    const std::string tooSmall = "; a texture needs a side of 2)";
    int s = std::max(w, h);
    if (s > most) throw ZImageError(path, "too large (" + sizeText(w, h) + tooLarge);
    // A format that gives no size unread (0 x 0) is read to find it.
    if (s == 1) throw ZImageError(path, "too small (" + sizeText(w, h) + tooSmall);
    ZPixels decoded;
    if (!zktoolkit::decodeImage(bytes, &decoded, &reason)) throw ZImageError(path, reason);
    s = std::max(decoded.width, decoded.height);
    if (s > most)
        throw ZImageError(path, "too large (" + sizeText(decoded.width, decoded.height) + tooLarge);
    if (s < 2) throw ZImageError(path, "too small (" + sizeText(decoded.width, decoded.height) + tooSmall);
    file = path;
    largeSides = true;
    prepare(decoded);
}

void ZImage::loadMemory(unsigned char* bytes, int width, int height) {
    // Checked before anything is read: the bytes are width * height * 3 of
    // any size, and a null buffer or a side that is not positive has none.
    std::string size = sizeText(width, height);
    if (!bytes) throw ZImageError("from memory", "no pixels (a null buffer for " + size + ")");
    if (width <= 0 || height <= 0)
        throw ZImageError("from memory", "no pixels (" + size + " asked for)");
    if (std::max(width, height) > 1024) {
        // As update() would for an image of that size: no texture, the int 0.
        deleteGLResources();
        throw 0;
    }
    ZPixels rgba(width, height);
    for (size_t i = 0, n = (size_t)width * height; i < n; i++) {
        std::copy(bytes + i * 3, bytes + i * 3 + 3, &rgba.rgba[i * 4]);
        rgba.rgba[i * 4 + 3] = 255;
    }
    prepare(rgba);
}

void ZImage::updatePixels(const ZPixels& p) {
    std::string size = sizeText(p.width, p.height);
    if (p.width <= 0 || p.height <= 0)
        throw ZImageError("from memory", "no pixels (" + size + " given)");
    const size_t n = (size_t)p.width * p.height;
    if (p.rgba.size() != n * 4)
        throw ZImageError("from memory", "no pixels (" + std::to_string(p.rgba.size()) +
                                             " bytes for " + size + " of 4 bytes)");
    if (std::max(p.width, p.height) > 1024)
        throw ZImageError("from memory", "too large (" + size + "; a side may be at most 1024)");
    prepare(p);
}

ZPixels ZImage::toPixels() {
    if (!pixels || columns() == 0 || rows() == 0) return ZPixels();
    ZPixels out((int)columns(), (int)rows());
    for (size_t i = 0; i < store.size(); i++) {
        const ZImagePixel& q = pixels[i];
        uint8_t* to = &out.rgba[i * 4];
        to[0] = q.red;
        to[1] = q.green;
        to[2] = q.blue;
        to[3] = q.alpha;
    }
    return out;
}

void ZImage::prepare(const ZPixels& decoded) {
    cols = (unsigned)decoded.width;
    rowCount = (unsigned)decoded.height;
    store.resize(decoded.rgba.size() / 4);
    for (size_t i = 0; i < store.size(); i++) {
        const uint8_t* from = &decoded.rgba[i * 4];
        store[i] = ZImagePixel(from[0], from[1], from[2], from[3]);
    }
    pixels = store.empty() ? nullptr : store.data();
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
    // For a 300 x 200 image s is 300: 256 fails because 300 is above it, and 512 fits because 300
    // lies in 257..512. A larger side of 0 or 1 matches no step and throws, as does 1025.
    for (unsigned int side = 2; side <= 1024; side *= 2)
        if (s > side / 2 && s <= side) return (int)side;
    throw 0;
}

void ZImage::update() {
    update(0);
}

namespace {

// A channel of 0 to 255 as a float texel in 0 to 1: v / 255, reached as
// v * 257 / 65535 so every texel stays the float it has always been.
float texel(uint8_t v) {
    return (float)((double)(v * 257) / 65535.0);
}

// The same for alpha, reached from the transparency (255 - alpha) as it
// always was.
float coverage(uint8_t alpha) {
    return (float)(1 - (double)((255 - alpha) * 257) / 65535.0);
}

} // namespace

void ZImage::update(int white) {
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
    for (unsigned int j = 0; j < cols; j++) {
        for (unsigned int k = 0; k < rowCount; k++) {
            const ZImagePixel& c = pixels[(size_t)k * cols + j];
            float* t = &texels[((size_t)k * S + j) * 4];
            t[0] = white ? 1.0f : texel(c.red);
            t[1] = white ? 1.0f : texel(c.green);
            t[2] = white ? 1.0f : texel(c.blue);
            t[3] = coverage(c.alpha);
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
    for (unsigned int k = 0; k < rowCount; k++)
        for (unsigned int j = 0; j < cols; j++) {
            const ZImagePixel& c = pixels[(size_t)k * cols + j];
            uint8_t* t = &texels[((size_t)k * S + j) * 4];
            t[0] = white ? 255 : c.red;
            t[1] = white ? 255 : c.green;
            t[2] = white ? 255 : c.blue;
            t[3] = c.alpha;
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
    // displayList guards all three names, and they are zeroed together below, so a second call
    // does nothing. Clearing placedTexture makes the next placed draw copy the new pixels.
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
