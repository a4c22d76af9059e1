#include "gfx/ZImage.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

#include "draw/ZScopedTextureBinding.h"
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

void ZImage::initMem() {
    displayList = 0;
}

void ZImage::load(const char* path) {
    // The size comes from the file's header first, so an image too large
    // for a texture is refused before its pixels are decoded (a huge one
    // would take gigabytes). A format that gives no size unread is read.
    ping(path);
    if (columns() != 0 || rows() != 0) getNextHighestGLTexSize();
    read(path);
    prepare();
}

void ZImage::loadMemory(unsigned char* bytes, int width, int height) {
    read((unsigned int)width, (unsigned int)height, "RGB", Magick::CharPixel, bytes);
    prepare();
}

void ZImage::prepare() {
    modifyImage();
    type(Magick::TrueColorType);
    pixels = getPixels(0, 0, columns(), rows());
    update();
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

    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, S, S, GL_RGBA, GL_FLOAT, texels.data());
    glTexImage2D(GL_TEXTURE_2D, 0, 4, S, S, 0, GL_RGBA, GL_FLOAT, texels.data());

    displayList = glGenLists(1);
    glNewList(displayList, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, texture);
    drawUnitSquare();
    glBindTexture(GL_TEXTURE_2D, 0);
    glEndList();

    glBindTexture(GL_TEXTURE_2D, 0);
}

void ZImage::drawList() {
    ZScopedTextureBinding binding;
    glCallList(displayList);
}

void ZImage::draw() {
    ZScopedTextureBinding binding;
    float S = (float)getNextHighestGLTexSize();
    glPushMatrix();
    glScalef(S, S, S);
    glCallList(displayList);
    glPopMatrix();
}

void ZImage::deleteGLResources() {
    if (displayList == 0) return;
    glDeleteLists(displayList, 1);
    glDeleteTextures(1, &texture);
    displayList = 0;
    texture = 0;
}
