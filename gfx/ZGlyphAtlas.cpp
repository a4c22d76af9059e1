/*
 * Copies a font's separate glyph textures into one grid texture, so that a string can be drawn
 * with a single binding. The constructor does all the work: it takes the cell size and mipmap
 * levels from the first glyph present, sizes the grid, then copies each glyph through CPU memory,
 * noting its texture coordinates and the box of its ink. With no glyphs, or too large a grid, it
 * returns before creating a texture. A GL context must be current for construction and for
 * deleting the texture.
 */
#include "gfx/ZGlyphAtlas.h"

#include "zgl/zgl.h"

#include <algorithm>
#include <vector>

#include "gfx/ZelkFont.h"

namespace {

// Leaves tex bound; the constructor puts the earlier binding back on each way out.
int levelSize(unsigned tex, int level) {
    int w = 0;
    zgl::bindTexture(zgl::TEXTURE_2D, tex);
    zgl::getTexLevelParameteriv(zgl::TEXTURE_2D, level, zgl::TEXTURE_WIDTH, &w);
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
    int bound = 0, unpack = 4, pack = 4;
    zgl::getIntegerv(zgl::TEXTURE_BINDING_2D, &bound);
    zgl::getIntegerv(zgl::UNPACK_ALIGNMENT, &unpack);
    zgl::getIntegerv(zgl::PACK_ALIGNMENT, &pack);

    int count = 0;
    for (int c = 0; c < 256; c++) {
        if (font.glyphTexture[c]) {
            has[c] = true;
            count++;
            // The first glyph sets the cell for the whole font, so the glyph textures must be
            // squares of one size: the copy below reads whole levels into a buffer of cell x cell
            // texels.
            if (!cell) cell = levelSize(font.glyphTexture[c], 0);
        }
    }
    if (!count || cell <= 0) {
        zgl::bindTexture(zgl::TEXTURE_2D, (unsigned)bound);
        return;
    }
    // Levels the glyph textures have: the whole chain, or level 0 alone.
    int minFilter = 0;
    for (int c = 0; c < 256; c++) {
        if (!has[c]) continue;
        zgl::bindTexture(zgl::TEXTURE_2D, font.glyphTexture[c]);
        zgl::getTexParameteriv(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, &minFilter);
        break;
    }
    // Any other minifying filter uses mipmaps. Each halving adds a level: a cell of 32 adds five,
    // for sides 16, 8, 4, 2 and 1.
    if (minFilter != zgl::LINEAR && minFilter != zgl::NEAREST)
        for (int side = cell; side > 1; side /= 2)
            levels++;

    // A grid of power-of-two size keeps every coordinate exact in a float.
    int columns = 16;
    // 95 glyphs need 6 rows, rounded up to 8; with cells of 32 the atlas is 512 x 256.
    int rows = powerOfTwoAtLeast((count + columns - 1) / columns);
    width = columns * cell;
    height = rows * cell;
    int largest = 0;
    zgl::getIntegerv(zgl::MAX_TEXTURE_SIZE, &largest);
    if (width > std::min(largest, kLargestSide) || height > std::min(largest, kLargestSide)) {
        width = height = 0; // too large a copy: the font keeps its lists
        zgl::bindTexture(zgl::TEXTURE_2D, (unsigned)bound);
        return;
    }
    cellS = (float)cell / (float)width;
    cellT = (float)cell / (float)height;

    zgl::genTextures(1, &texture);
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::LINEAR);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, minFilter);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_S, zgl::CLAMP_TO_EDGE);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_T, zgl::CLAMP_TO_EDGE);
    // The glyph textures end at a 1 x 1 level; so does the atlas's chain.
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAX_LEVEL, levels - 1);
    zgl::pixelStorei(zgl::UNPACK_ALIGNMENT, 1);
    zgl::pixelStorei(zgl::PACK_ALIGNMENT, 1);
    for (int level = 0; level < levels; level++) {
        // Allocates the level and leaves unused cells transparent.
        std::vector<unsigned char> clear((size_t)(width >> level) * (height >> level) * 4, 0);
        zgl::texImage2D(zgl::TEXTURE_2D, level, zgl::RGBA8, width >> level, height >> level, 0, zgl::RGBA,
                     zgl::UNSIGNED_BYTE, clear.data());
    }

    std::vector<unsigned char> texels((size_t)cell * cell * 4);
    int slot = 0;
    for (int c = 0; c < 256; c++) {
        if (!has[c]) continue;
        // Slots count only characters that have a texture, so gaps take no room. Slot 18 is column
        // 2 of row 1.
        int x = (slot % columns) * cell, y = (slot / columns) * cell;
        slot++;
        s[c] = (float)x / (float)width;
        t[c] = (float)y / (float)height;
        for (int level = 0; level < levels; level++) {
            int side = cell >> level;
            zgl::bindTexture(zgl::TEXTURE_2D, font.glyphTexture[c]);
            zgl::getTexImage(zgl::TEXTURE_2D, level, zgl::RGBA, zgl::UNSIGNED_BYTE, texels.data());
            // Must run before the next level overwrites texels.
            if (level == 0) findInk(c, texels);
            zgl::bindTexture(zgl::TEXTURE_2D, texture);
            zgl::texSubImage2D(zgl::TEXTURE_2D, level, x >> level, y >> level, side, side, zgl::RGBA,
                            zgl::UNSIGNED_BYTE, texels.data());
        }
    }
    zgl::pixelStorei(zgl::UNPACK_ALIGNMENT, unpack);
    zgl::pixelStorei(zgl::PACK_ALIGNMENT, pack);
    zgl::bindTexture(zgl::TEXTURE_2D, (unsigned)bound);
}

// The box is in level 0 texels, with right and bottom one past the last texel whose alpha is not
// 0. It starts inside out so that the first such texel sets all four sides: a lone one at (5, 7)
// gives 5, 7, 6, 8.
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
    // Any ink makes right at least 1, so 0 means none was found and the box becomes empty at the
    // origin.
    if (right == 0) left = top = 0; // no ink
    inkLeft[c] = (short)left;
    inkTop[c] = (short)top;
    inkRight[c] = (short)right;
    inkBottom[c] = (short)bottom;
}

ZGlyphAtlas::~ZGlyphAtlas() {
    if (texture) zgl::deleteTextures(1, &texture);
}
