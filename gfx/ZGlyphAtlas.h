/// \file
/// One texture holding every glyph texture of a bitmap-mode font, so that a
/// string is drawn with one bind and one draw instead of one of each per
/// glyph.
///
/// Each glyph's cell keeps its place on a grid of cells, and every mipmap
/// level of the glyph's own texture is copied to the same place of the
/// atlas's level, so a glyph samples the same texels as from its own texture.
/// Where the glyph's own texture would sample its transparent border, the
/// atlas samples the neighbouring cell: the same while that cell's edge is
/// transparent (glyph bitmaps keep a 3-texel margin at the top and left, and
/// usually end before the cell's right and bottom edge), different once a
/// strong minification reaches into a neighbour's ink.
///
/// Memory: one more copy of the glyph textures, on a power-of-two grid of 16
/// cells a row; a font whose copy would be wider or taller than 4096 texels
/// (cells over 256, or more than the driver allows) gets none (texture 0).
#pragma once

#include <vector>

class ZelkFont;

/// Every glyph texture of a bitmap-mode font in one texture.
/// \ingroup text
class ZGlyphAtlas {
  public:
    /// Copies the glyph textures of the font (read back from GL). Needs the
    /// font's GL context; leaves the 2-D texture binding as it found it.
    explicit ZGlyphAtlas(const ZelkFont& font);
    /// Deletes the atlas texture.
    ~ZGlyphAtlas();
    /// Not copyable.
    ZGlyphAtlas(const ZGlyphAtlas&) = delete;
    /// Not copy-assignable.
    ZGlyphAtlas& operator=(const ZGlyphAtlas&) = delete;

    unsigned int texture = 0; ///< 0: no glyph textures, or too large a copy
    int cell = 0;             ///< glyph cell side in texels
    int width = 0 /**< the atlas's width in texels */, height = 0; ///< and its height
    int levels = 1; ///< mipmap levels, as the glyph textures have them
    /// Texture coordinates of the top-left corner of character c's cell, and
    /// the extent of one cell; meaningful where has[c].
    float s[256] = {}, t[256] = {}; ///< (t: the corners' second coordinates)
    float cellS = 0 /**< a cell's width in texture coordinates */, cellT = 0; ///< and its height
    /// Whether character c has a cell in the atlas.
    bool has[256] = {};
    /// The texels of level 0 with any coverage, per character: columns
    /// inkLeft..inkRight-1, rows inkTop..inkBottom-1 of its cell (all 0
    /// for a glyph without ink).
    short inkLeft[256] = {}, inkTop[256] = {} /**< the first row with ink */,
          inkRight[256] = {} /**< past the last column with ink */,
          inkBottom[256] = {}; ///< past the last row with ink

  private:
    void findInk(int c, const std::vector<unsigned char>& texels);
};
