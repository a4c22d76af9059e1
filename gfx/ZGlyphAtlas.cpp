#include "gfx/ZGlyphAtlas.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "gfx/ZelkFont.h"

namespace {

GLint levelSize(GLuint tex, int level) {
    GLint w = 0;
    glBindTexture(GL_TEXTURE_2D, tex);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    return w;
}

// The atlas's largest side: 16 x 16 cells of 256 texels (fonts up to 256
// pixels), 64 MB at level 0.
const int kLargestSide = 4096;

int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

} // namespace

ZGlyphAtlas::ZGlyphAtlas(const ZelkFont& font) {
    GLint bound = 0, unpack = 4, pack = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);

    int count = 0;
    for (int c = 0; c < 256; c++) {
        if (font.glyphTexture[c]) {
            has[c] = true;
            count++;
            if (!cell) cell = levelSize(font.glyphTexture[c], 0);
        }
    }
    if (!count || cell <= 0) {
        glBindTexture(GL_TEXTURE_2D, (GLuint)bound);
        return;
    }
    // Levels the glyph textures have: the whole chain, or level 0 alone.
    GLint minFilter = 0;
    for (int c = 0; c < 256; c++) {
        if (!has[c]) continue;
        glBindTexture(GL_TEXTURE_2D, font.glyphTexture[c]);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        break;
    }
    if (minFilter != GL_LINEAR && minFilter != GL_NEAREST)
        for (int side = cell; side > 1; side /= 2)
            levels++;

    // A grid of power-of-two size keeps every coordinate exact in a float.
    int columns = 16;
    int rows = powerOfTwoAtLeast((count + columns - 1) / columns);
    width = columns * cell;
    height = rows * cell;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (width > std::min(largest, kLargestSide) || height > std::min(largest, kLargestSide)) {
        width = height = 0; // too large a copy: the font keeps its lists
        glBindTexture(GL_TEXTURE_2D, (GLuint)bound);
        return;
    }
    cellS = (float)cell / (float)width;
    cellT = (float)cell / (float)height;

    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The glyph textures end at a 1 x 1 level; so does the atlas's chain.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int level = 0; level < levels; level++) {
        std::vector<unsigned char> clear((size_t)(width >> level) * (height >> level) * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width >> level, height >> level, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, clear.data());
    }

    std::vector<unsigned char> texels((size_t)cell * cell * 4);
    int slot = 0;
    for (int c = 0; c < 256; c++) {
        if (!has[c]) continue;
        int x = (slot % columns) * cell, y = (slot / columns) * cell;
        slot++;
        s[c] = (float)x / (float)width;
        t[c] = (float)y / (float)height;
        for (int level = 0; level < levels; level++) {
            int side = cell >> level;
            glBindTexture(GL_TEXTURE_2D, font.glyphTexture[c]);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
            if (level == 0) findInk(c, texels);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexSubImage2D(GL_TEXTURE_2D, level, x >> level, y >> level, side, side, GL_RGBA,
                            GL_UNSIGNED_BYTE, texels.data());
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
    glBindTexture(GL_TEXTURE_2D, (GLuint)bound);
}

void ZGlyphAtlas::findInk(int c, const std::vector<unsigned char>& texels) {
    int left = cell, top = cell, right = 0, bottom = 0;
    for (int y = 0; y < cell; y++)
        for (int x = 0; x < cell; x++)
            if (texels[((size_t)y * cell + x) * 4 + 3]) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    if (right == 0) left = top = 0; // no ink
    inkLeft[c] = (short)left;
    inkTop[c] = (short)top;
    inkRight[c] = (short)right;
    inkBottom[c] = (short)bottom;
}

ZGlyphAtlas::~ZGlyphAtlas() {
    if (texture) glDeleteTextures(1, &texture);
}
