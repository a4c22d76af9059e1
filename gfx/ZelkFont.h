/// A font file turned into 256 display lists, one per byte value, with
/// per-character metrics measured in glyph cells, and the text layout that
/// draws strings with them.
///
/// A glyph cell is the side of the square texture that holds one rendered
/// glyph (the smallest power of two from 4 to 512 that the pixel size fits,
/// else 1024). A glyph's list draws its cell as the square x in [0, 1],
/// y in [-1, 0]; the layout scales one cell to `scale` caller units.
///
/// Where text lands. The calls that take a point (drawText, textBounds) put
/// the baseline's left end at it (or its centre or right end, by the
/// alignment), in bitmap and outline mode alike, with an em of
/// size / cell * scale units (see scaleForEm). The older calls draw from the
/// current origin, with y down:
/// - drawString, bitmap mode: the baseline lies (1 - 3 / cell) * scale above
///   the origin and each glyph's ink starts 3 / cell * scale right of where
///   its metrics put it (the glyph textures' margin); lines step down by
///   round(lineSpacing * scale) units.
/// - drawString, outline mode: glyphs are drawn an em = scale units large
///   (cell / size times the bitmap glyphs, on the same advances), their
///   baseline ascender / (64 * size) * scale above the origin, in the
///   outlines' own vertex colour.
/// - drawStringFittedBox: drawString at scale 1 stretched to the box, its
///   origin moved 2.38 H-heights down first.
/// - drawStringBoxWrap: as drawString with the first line two line steps
///   below the origin.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "geom/ZRect.h"

struct ZFontBatch;

/// \ingroup text
/// Which point of a line the x given to drawText and textBounds names.
enum class ZTextAlign { left, centre, right };

/// A TrueType font: glyphs drawn as textures or outlines, placed text and
/// its measures (drawText, textBounds, textWidth, glyphAdvance).
/// \ingroup text
class ZelkFont {
  public:
    /// \cond internal
    int listBase; // list listBase + c draws character code c
    /// \endcond
    float glyphWidth[256]; ///< all metrics are in cells
    float glyphHeight[256]; ///< the glyph's ink height
    float bearingY[256]; ///< baseline to glyph top
    float bearingX[256]; ///< pen to glyph left edge
    float advance[256];  ///< the tab (9) advances 4 cells
    float vertBearingY[256]; ///< vertical layout: the glyph's top from the pen
    float vertBearingX[256]; ///< vertical layout: the glyph's left edge from the pen
    float vertAdvance[256];  ///< vertical layout: the pen's step down
    /// \cond internal
    float* feedbackBuffer[256]; // outline mode: the glyph's GL_2D feedback values, or null
    int feedbackCount[256];     // values in feedbackBuffer[c], or -1 after an overflow
    /// \endcond
    float unitsPerEM;  ///< the face's font units per em
    float ascender;    ///< font units
    float descender;   ///< font units
    float size;        ///< pixel size
    /// \cond internal
    // The font's building blocks: FreeType's handles, the glyph textures.
    int primitiveMode; // what drawTriangleChar draws with; zgl::POLYGON
    FT_Library library;
    FT_Face face;
    float feedbackScale;
    unsigned int glyphTexture[256]; // bitmap mode: the glyph's texture, 0 if none
    /// \endcond
    /// false (the default): the layout calls gather a string's glyphs and draw
    /// them in one draw (see the layout below). true: one push, translate,
    /// list call and pop per glyph, each list binding its own texture.
    bool drawGlyphLists = false;

    /// Opens the TrueType file at path at a pixel size of `size` (1 to
    /// kMaxSize). mode: 1 draws glyphs as bitmap textures, 0 as tessellated
    /// outlines, other values keep the metrics only. smooth: non-zero keeps
    /// the glyphs' coverage smooth, 0 reduces it to two levels. mipmap:
    /// non-zero builds the whole mipmap chain (bitmap mode), for text drawn
    /// much smaller than its size. Needs a current GL context; a file that
    /// does not open leaves an empty font (see open).
    ZelkFont(const char* path, int size, int mode, int smooth, int mipmap);
    /// Closes the face and the library and releases the lists, textures and
    /// feedback buffers; the GL context the font was made in must be current.
    ~ZelkFont();
    ZelkFont(const ZelkFont&) = delete;            ///< not copyable: it owns GL objects
    ZelkFont& operator=(const ZelkFont&) = delete; ///< not copyable

    /// The largest pixel size a font is made at.
    static constexpr int kMaxSize = 4096;
    /// Builds the font (releasing what an earlier open built); 0, or
    /// FreeType's error code when the face cannot be opened or the size is
    /// not 1 to kMaxSize (FT_Err_Invalid_Pixel_Size, with a line on standard
    /// output as for a file that does not open; the lists then stay empty
    /// and the metrics 0).
    int open(const char* path, int size, int mode, int smooth, int mipmap);
    /// Draws character c's glyph list at the current origin, one cell large.
    void drawChar(char c);
    /// \cond internal
    /// A width x height RGBA texture: white, alpha from the sourceWidth x
    /// sourceHeight coverage bytes placed 3 texels from the top-left corner.
    /// Returns its name (left bound), or 0 for null data.
    int loadBitmapCharRAWFromMemory(void* data, int width, int height, int sourceWidth,
                                    int sourceHeight, int mipmap);
    /// Emits the filled outline of c, in ems with y down, through the
    /// tessellation wrapper into whatever is current (a list, feedback).
    void tessChar(char c, float size);
    /// Fills feedbackBuffer[c] with what GL feedback mode (GL_2D) reports for
    /// tessChar drawn under the current matrices translated by (0, 320) and
    /// scaled by 320: per triangle the polygon token, 3 and three window
    /// positions. Made on the CPU from the tessellator's triangles; a
    /// triangle that GL would cut at the edge of the view volume is kept
    /// whole (see ZWindowProjection.h).
    void feedbackChar(char c, float size);
    /// Redraws the captured polygons of c.
    void drawTriangleChar(char c, float scale);
    void initFeedback();
    static float randomFloat();
    /// \endcond

    /// The cell side in pixels for a pixel size.
    static int glyphCell(int size);

    /// Layout. Every operation keeps the caller's matrix, texture binding and
    /// other GL state, and takes the caller's colour and blending; carriage
    /// return and line feed each start a new line.
    ///
    /// Batched drawing (drawGlyphLists false) puts the same glyphs at the
    /// same places: the pen moves on the CPU and each call ends in one
    /// glDrawArrays, in bitmap mode from one atlas texture (ZGlyphAtlas, made
    /// on the first batched call: one more copy of every glyph texture), in
    /// outline mode from each glyph's tessellated triangles (captured on the
    /// glyph's first batched use). Where transparent texels cannot show (see
    /// ZInkMargin.h) a glyph fills only its ink and a margin, not its cell.
    /// Cost per call: about twenty GL state queries, one texture bind and
    /// one draw, plus 4 vertices per bitmap glyph or the outline's triangles;
    /// no allocation once the vertex arrays have grown. Against the lists the
    /// picture differs where float rounding moves a sample or a pixel centre
    /// lies on a cell edge (measured on llvmpipe: most differing pixels by 1
    /// to 3, a full step at under 2% of the drawn pixels), and in bitmap mode
    /// under strong minification (see ZGlyphAtlas.h). Both ways leave the
    /// client arrays and buffer bindings as they found them; in outline mode
    /// both leave the current colour at the outlines' own vertex colour.
    /// Inside a display list being compiled, a bitmap font whose atlas is not
    /// made yet draws with the glyph lists; cellMarks always does.
    ///
    /// Width of the text as one line: advances, except that the last
    /// character ends at its glyph's right edge.
    float getStringWidth(const char* text, int scale);
    /// scale: caller units per cell; lineSpacing: line step in multiples of
    /// scale, rounded to whole units.
    void drawString(const char* text, float scale, float lineSpacing);
    /// Stretches the text to boxWidth wide, with the letter H boxHeight tall.
    void drawStringFittedBox(const char* text, float boxWidth, float boxHeight);
    /// Word-wraps at boxWidth caller units, breaking only after a space,
    /// hyphen or tab already on the line; the fifth argument is not read.
    /// Non-zero cellMarks draws a crossed box per glyph instead of glyphs.
    void drawStringBoxWrap(const char* text, float scale, float lineSpacing, float boxWidth,
                           float ignored, int cellMarks);

    /// Placed text: the baseline of the first line at y, its left end, centre
    /// or right end at x (align); a line's extent runs from its pen start to
    /// its last glyph's right edge (a last space: its advance). Carriage
    /// return and line feed each start a new line, lineHeight(scale) lower,
    /// aligned on its own. scale: caller units per cell, as above (see
    /// scaleForEm). Drawn in the current colour in bitmap and outline mode;
    /// keeps the caller's matrix and GL state like the calls above. A font
    /// that did not open draws nothing and says so in one line on standard
    /// error, naming its file, once in the process for that file.
    void drawText(const char* text, float x, float y, float scale,
                  ZTextAlign align = ZTextAlign::left);
    /// The box the ink of drawText(text, x, y, scale, align) covers, from the
    /// glyphs' metrics (x1 < x2, y1 < y2, y down, at a negative scale too,
    /// where the text is mirrored); a text without ink gives the empty box at
    /// the first line's aligned pen start, and a scale that is not finite the
    /// empty box at (x, y).
    ZRect textBounds(const char* text, float x, float y, float scale,
                     ZTextAlign align = ZTextAlign::left) const;
    /// The widest line's extent at a float scale: as getStringWidth per
    /// line, except that a last character without ink (a space) counts its
    /// advance, so textWidth(" ", s) is a space's width and trailing spaces
    /// widen the line (and move a centred or right-aligned one).
    float textWidth(const char* text, float scale) const;
    /// How far the pen moves past character c at scale, in caller units (the
    /// frame's pixels): the step from one glyph's pen position to the next.
    /// Placing glyphs one by one, each with drawText at its own pen position
    /// and turn, lays text along any curve (see the guide's Text section).
    float glyphAdvance(unsigned char c, float scale) const;
    /// Baseline to baseline: the face's ascender less its descender, at scale.
    float lineHeight(float scale) const;
    /// The scale at which one em (the pixel size the font was made at) is
    /// `units` caller units: drawText(text, x, y, font.scaleForEm(48)).
    float scaleForEm(float units) const;

    /// The file the font was opened from.
    std::string path;
    /// Why it did not open ("" when it did).
    std::string failure;

  private:
    ZFontBatch* batch = nullptr;  ///< made on the first batched call
    int builtMode = -1;           ///< the mode of the last open
    bool cubicReported = false;   ///< the outline walk's message was printed
    bool failureReported = false; ///< drawText told standard error the font is missing

    /// Whether this call can be batched, after making what it needs.
    bool prepareBatch(const char* text);
    void recordOutline(unsigned char code, float size, bool quiet);
    void captureOutline(unsigned char code);
    std::vector<void*> outlineTriangles(unsigned char code, float size, bool quiet);
    void release();
    void buildGlyph(int c, int cell, int mode, int smooth, int mipmap);
    void readMetrics(int c, int cell);
    // Placed text, one line at a time (see drawText).
    float lineExtent(const char* begin, const char* end, float scale) const;
    void drawBitmapLine(const std::string& line, float x, float y, float scale);
    void drawOutlineLine(const std::string& line, float x, float y, float scale);
};

namespace zkgfx {
/// Hands the shell the maker of its shared font (media/usethis.ttf at 160 px,
/// bitmap mode). Every program that includes this header registers it before
/// main, so zktoolkit::getFont() has a font from the first frame on.
bool registerSharedFont();
/// Registers the shared font's maker before main (always true).
inline const bool sharedFontRegistered = registerSharedFont();
} // namespace zkgfx
