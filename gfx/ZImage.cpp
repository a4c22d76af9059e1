/*
 * Turns an image read from a file or from memory into a square texture and a recorded mesh that
 * draws it. The three loaders end in prepare(), which fetches the pixel pointer and calls
 * update(); that frees the old GL objects, copies the pixels into float texels and records the
 * mesh. A non-zero displayList marks that these objects exist. draw() and drawList() replay the
 * mesh, while the placed calls end in drawPart() and sample a second texture that
 * placementTexture() copies from the first on demand. Edits made through pixels therefore show
 * only after another update(), which drops both textures.
 */
#include "gfx/ZImage.h"

#include "zgl/zgl.h"

#include <algorithm>
#include <vector>

#include "gfx/ZImageError.h"
#include "gfx/ZImageQuad.h"
#include "draw/ZScopedTextureBinding.h"
#include "draw/files.h"
#include "draw/utils.h"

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

void ZImage::load(const char* path) {
    // The size comes from the file's header first, so an image too large
    // for a texture is refused before its pixels are decoded (a huge one
    // would take gigabytes). A format that gives no size unread is read.
    ping(path);
    // Called only for its throw; the side is not used. A 0 x 0 size would throw here too, so it
    // passes, and update() checks the real size after the read.
    if (columns() != 0 || rows() != 0) getNextHighestGLTexSize();
    read(path);
    prepare();
}

namespace {

// The image library's message for a file it could not read, on one line.
std::string unreadable(const Magick::Exception& e) {
    return "unreadable (" + zktoolkit::oneLine(e.what()) + ")";
}

} // namespace

void ZImage::loadFile(const std::string& path) {
    try {
        ping(path);
    } catch (const Magick::Warning&) {
        // A warning about a readable file: its size is known.
    } catch (const Magick::Exception& e) {
        throw ZImageError(path, unreadable(e));
    }
    // Checked here so that the caller gets the path and a reason, where getNextHighestGLTexSize()
    // would throw a bare 0.
    unsigned int s = std::max(columns(), rows());
    std::string size = std::to_string(columns()) + "x" + std::to_string(rows()) + " pixels";
    if (s > 1024) throw ZImageError(path, "too large (" + size + "; a side may be at most 1024)");
    // A format that gives no size unread (0 x 0) is read to find it.
    if (s == 1) throw ZImageError(path, "too small (" + size + "; a texture needs a side of 2)");
    try {
        read(path);
    } catch (const Magick::Warning&) {
        // A warning that still left pixels is accepted; only an empty image counts as a failure.
        if (columns() == 0 || rows() == 0) throw ZImageError(path, "unreadable (no pixels)");
    } catch (const Magick::Exception& e) {
        throw ZImageError(path, unreadable(e));
    }
    // Measured again because the size may have been unknown until the read. Past these checks the
    // larger side is 2 to 1024, so update() finds a texture side.
    s = std::max(columns(), rows());
    size = std::to_string(columns()) + "x" + std::to_string(rows()) + " pixels";
    if (s > 1024) throw ZImageError(path, "too large (" + size + "; a side may be at most 1024)");
    if (s < 2) throw ZImageError(path, "too small (" + size + "; a texture needs a side of 2)");
    prepare();
}

void ZImage::loadMemory(unsigned char* bytes, int width, int height) {
    read((unsigned int)width, (unsigned int)height, "RGB", Magick::CharPixel, bytes);
    prepare();
}

// The order matters: modifyImage() makes this object the sole owner of the reference-counted image
// data, and type() may rewrite the pixels, so the pointer is fetched after both.
void ZImage::prepare() {
    modifyImage();
    type(Magick::TrueColorType);
    pixels = getPixels(0, 0, columns(), rows());
    update();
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

void ZImage::update(int white) {
    // Edits made through pixels go back to the image first. The old GL objects are freed before
    // the size is looked up, so if that throws, the image is left holding none.
    syncPixels();
    deleteGLResources();
    const int S = getNextHighestGLTexSize();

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
            // Pixel rows are cols long but texel rows are S long. With a 300 x 200 image and S =
            // 512, column 5 of row 2 is pixels[605] and starts at texels[4116], which is (2 * 512
            // + 5) * 4.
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

    zgl::genTextures(1, &texture);
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::LINEAR);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::LINEAR_MIPMAP_LINEAR);
    zgl::build2DMipmaps(zgl::TEXTURE_2D, 4, S, S, zgl::RGBA, zgl::FLOAT, texels.data());
    zgl::texImage2D(zgl::TEXTURE_2D, 0, 4, S, S, 0, zgl::RGBA, zgl::FLOAT, texels.data());

    // The mesh holds the texture's name, so the two are made and deleted together.
    displayList = zgl::createMeshes(1);
    zgl::beginMesh(displayList);
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    drawUnitSquare();
    zgl::bindTexture(zgl::TEXTURE_2D, 0);
    zgl::endMesh();

    zgl::bindTexture(zgl::TEXTURE_2D, 0);
}

void ZImage::drawList() {
    ZScopedTextureBinding binding;
    zgl::drawMesh(displayList);
}

void ZImage::draw() {
    ZScopedTextureBinding binding;
    // Scaling by the texture side, not the image's, keeps one pixel to one unit: a 300 x 200 image
    // covers 300 x 200 units of a 512-unit square.
    float S = (float)getNextHighestGLTexSize();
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

uint32_t ZImage::placementTexture() {
    if (displayList == 0) return 0;
    if (placedTexture) return placedTexture;
    ZScopedTextureBinding binding;
    // Level 0 of the drawn texture as it is, so both show the same pixels.
    const int S = getNextHighestGLTexSize();
    // The buffer is sized from the image's present size, so that size must still be the one the
    // last update() built the texture for.
    std::vector<float> texels((size_t)S * S * 4);
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    zgl::getTexImage(zgl::TEXTURE_2D, 0, zgl::RGBA, zgl::FLOAT, texels.data());
    // The fill texels repeat the image's last column, then its last row.
    const size_t cols = columns(), rowCount = rows();
    for (size_t k = 0; k < (size_t)S; k++) {
        // Copies read only the image's own texels, never ones already filled. For a 3 x 3 image
        // with S = 4, rows 0 to 2 fill column 3 from their own column 2; row 3 takes columns 0 to
        // 2 from row 2, and its last texel from row 2's column 2.
        const float* edge = &texels[(std::min(k, rowCount - 1) * S + cols - 1) * 4];
        float* row = &texels[k * S * 4];
        for (size_t j = k < rowCount ? cols : 0; j < (size_t)S; j++) {
            const float* from = j < cols ? &texels[((rowCount - 1) * S + j) * 4] : edge;
            std::copy(from, from + 4, row + j * 4);
        }
    }
    zgl::genTextures(1, &placedTexture);
    zgl::bindTexture(zgl::TEXTURE_2D, placedTexture);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::LINEAR);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::LINEAR_MIPMAP_LINEAR);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_S, zgl::CLAMP_TO_EDGE);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_T, zgl::CLAMP_TO_EDGE);
    zgl::build2DMipmaps(zgl::TEXTURE_2D, 4, S, S, zgl::RGBA, zgl::FLOAT, texels.data());
    zgl::texImage2D(zgl::TEXTURE_2D, 0, 4, S, S, 0, zgl::RGBA, zgl::FLOAT, texels.data());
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
    ZScopedTextureBinding binding;
    // Fetched before begin(), since the first call creates a texture and GL allows no such calls
    // between begin and end.
    unsigned name = placementTexture();
    ZImageQuad q =
        placeImageQuad(getNextHighestGLTexSize(), source, x, y, w, h, angle, anchorX, anchorY);
    zgl::bindTexture(zgl::TEXTURE_2D, name);
    zgl::begin(zgl::QUADS);
    for (int i = 0; i < 4; i++) {
        // The texture coordinate goes first because a vertex takes the one current when it is
        // issued.
        zgl::texCoord2f(q.texCoords[2 * i], q.texCoords[2 * i + 1]);
        zgl::vertex2f(q.corners[2 * i], q.corners[2 * i + 1]);
    }
    zgl::end();
}
