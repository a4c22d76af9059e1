// Text layout: a pen moved along the line, one glyph per character; lines
// step by whole caller units. The pen is either the GL modelview matrix with
// one glyph list per character (ListPen), or kept on the CPU while the
// glyphs are gathered into one draw (BatchPen).
#include "gfx/ZelkFont.h"

#include "zgl/zgl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/ZFontBatch.h"
#include "gfx/ZInkMargin.h"
#include "draw/ZScopedTextureBinding.h"

namespace {

bool isLineBreak(unsigned char c) {
    return c == '\r' || c == '\n';
}
bool isWordBreak(unsigned char c) {
    return c == ' ' || c == '-' || c == '\t';
}

// The pen in the modelview matrix: a push for the caller's matrix (after
// which the first line may be moved down), one for the line's frame scaled
// to cells, and one per glyph.
class ListPen {
  public:
    ListPen(ZelkFont& font, float scale, float lineSpacing, bool moveFirstLine)
        : font(font), scale(scale), lineSpacing(lineSpacing) {
        zgl::pushMatrix();
        if (moveFirstLine) zgl::translatef(0, 2 * std::round(lineSpacing * scale), 0);
        zgl::pushMatrix();
        zgl::scalef(scale, scale, 0);
    }
    ~ListPen() {
        zgl::popMatrix();
        zgl::popMatrix();
    }
    // Back to the start of the line frame, one line step down, scaled again.
    void newLine() {
        zgl::popMatrix();
        zgl::translatef(0, std::round(lineSpacing * scale), 0);
        zgl::pushMatrix();
        zgl::scalef(scale, scale, 0);
    }
    void glyph(unsigned char c) {
        zgl::pushMatrix();
        zgl::translatef(font.bearingX[c], -font.bearingY[c], 0);
        zgl::drawMesh(font.listBase + c); // drawChar, under the pen's one binding guard
        zgl::popMatrix();
    }
    // A crossed unit cell instead of the glyph (not for spaces and tabs).
    void cellMark(unsigned char c) {
        zgl::pushMatrix();
        if (c != ' ' && c != '\t') {
            zgl::translatef(font.bearingX[c], -lineSpacing, 0);
            zgl::begin(zgl::LINES);
            zgl::vertex3f(0, 0, 0);
            zgl::vertex3f(1, 1, 0);
            zgl::vertex3f(1, 0, 0);
            zgl::vertex3f(0, 1, 0);
            zgl::end();
        }
        zgl::popMatrix();
    }
    void advance(unsigned char c) { zgl::translatef(font.advance[c], 0, 0); }

  private:
    ZScopedTextureBinding binding; // the glyph lists bind their own textures
    ZelkFont& font;
    float scale, lineSpacing;
};

// The pen on the CPU, in cells along the line and in caller units down the
// lines; each glyph adds its cell square (bitmap mode) or its triangles
// (outline mode) to the batch, drawn in one go at the end.
class BatchPen {
  public:
    BatchPen(ZelkFont& font, ZFontBatch& batch, float scale, float lineSpacing, bool moveFirstLine)
        : font(font), batch(batch), scale(scale), step(std::round(lineSpacing * scale)) {
        if (moveFirstLine) lineY = 2 * step;
        batch.vertices.clear();
        if (const ZGlyphAtlas* atlas = batch.atlas.get())
            margin = inkMargin((float)atlas->cell / std::fabs(scale), atlas->levels);
    }
    ~BatchPen() {
        const ZGlyphAtlas* atlas = batch.atlas.get();
        batch.vertices.draw(atlas ? atlas->texture : 0);
    }
    void newLine() {
        penX = 0;
        lineY += step;
    }
    void glyph(unsigned char c) {
        float left = penX + font.bearingX[c], top = -font.bearingY[c] - 1;
        if (const ZGlyphAtlas* atlas = batch.atlas.get()) {
            if (atlas->has[c]) cellSquare(*atlas, c, left, top);
            return;
        }
        const std::vector<float>& v = batch.triangles[c];
        float originY = -font.bearingY[c];
        for (size_t i = 0; i + 6 <= v.size(); i += 6)
            batch.vertices.addColoredVertex(scale * (left + v[i]),
                                            lineY + scale * (originY + v[i + 1]), &v[i + 2]);
    }
    void advance(unsigned char c) { penX += font.advance[c]; }

  private:
    // The glyph's cell square at (left, top) in cells, or only the part of
    // it around the ink that can show (see ZInkMargin.h).
    void cellSquare(const ZGlyphAtlas& atlas, unsigned char c, float left, float top) {
        int x0 = 0, y0 = 0, x1 = atlas.cell, y1 = atlas.cell;
        if (margin >= 0) {
            if (atlas.inkRight[c] == 0) return; // nothing would show
            x0 = std::max(x0, atlas.inkLeft[c] - margin);
            y0 = std::max(y0, atlas.inkTop[c] - margin);
            x1 = std::min(x1, atlas.inkRight[c] + margin);
            y1 = std::min(y1, atlas.inkBottom[c] + margin);
        }
        float cell = (float)atlas.cell;
        float u0 = (float)x0 / cell, v0 = (float)y0 / cell;
        float u1 = (float)x1 / cell, v1 = (float)y1 / cell;
        float s = atlas.s[c], t = atlas.t[c];
        batch.vertices.addQuad(scale * (left + u0), lineY + scale * (top + v0), scale * (left + u1),
                               lineY + scale * (top + v1), s + u0 * atlas.cellS,
                               t + v0 * atlas.cellT, s + u1 * atlas.cellS, t + v1 * atlas.cellT);
    }

    ZelkFont& font;
    ZFontBatch& batch;
    float scale, step;
    float penX = 0, lineY = 0;
    int margin = -1; // texels kept around the ink, or -1: whole cells
};

template <class Pen> void layLines(const char* text, Pen& pen) {
    for (const char* p = text; *p; p++) {
        unsigned char c = (unsigned char)*p;
        if (isLineBreak(c)) {
            pen.newLine();
            continue;
        }
        pen.glyph(c);
        pen.advance(c);
    }
}

// Word wrapping at boxWidth: a line breaks before a word that would overflow
// it, once the line holds a break character.
template <class Pen>
void layWrapped(const ZelkFont& font, const char* text, float scale, float boxWidth, Pen& pen) {
    float lineWidth = 0; // cells drawn on this line
    int breaks = 0;      // break characters drawn on this line
    for (size_t i = 0; text[i]; i++) {
        unsigned char c = (unsigned char)text[i];
        if (isLineBreak(c)) {
            pen.newLine();
            lineWidth = 0;
            breaks = 0;
            continue;
        }
        // The line's width if the word from here on is drawn on it.
        float sum = lineWidth;
        for (size_t j = i; text[j] && !isWordBreak((unsigned char)text[j]); j++)
            sum += font.advance[(unsigned char)text[j]];
        if (sum * scale > boxWidth && breaks > 0) {
            pen.newLine();
            lineWidth = 0;
            breaks = 0;
        }
        pen.glyph(c);
        if (isWordBreak(c)) breaks++;
        pen.advance(c);
        lineWidth += font.advance[c];
    }
}

// cellMarks: crosses, and no break character is counted, so only explicit
// line breaks start new lines.
void layCellMarks(const char* text, ListPen& pen) {
    for (const char* p = text; *p; p++) {
        unsigned char c = (unsigned char)*p;
        if (isLineBreak(c)) {
            pen.newLine();
            continue;
        }
        pen.cellMark(c);
        pen.advance(c);
    }
}

} // namespace

float ZelkFont::getStringWidth(const char* text, int scale) {
    float width = 0;
    size_t n = std::strlen(text);
    for (size_t i = 0; i < n; i++) {
        unsigned char c = (unsigned char)text[i];
        if (i + 1 < n)
            width += scale * advance[c];
        else
            width += scale * (glyphWidth[c] + bearingX[c]);
    }
    return width;
}

bool ZelkFont::prepareBatch(const char* text) {
    if (drawGlyphLists || (builtMode != 0 && builtMode != 1)) return false;
    if (!batch) batch = new ZFontBatch;
    if (builtMode == 0) {
        for (const char* p = text; *p; p++)
            if (!batch->captured[(unsigned char)*p]) captureOutline((unsigned char)*p);
        return true;
    }
    if (!batch->atlas) {
        // Textures cannot be made while a list is compiled: they would be
        // compiled into it instead.
        int compiling = 0;
        zgl::getIntegerv(zgl::LIST_INDEX, &compiling);
        if (compiling) return false;
        batch->atlas.reset(new ZGlyphAtlas(*this));
    }
    return batch->atlas->texture != 0;
}

void ZelkFont::drawString(const char* text, float scale, float lineSpacing) {
    if (prepareBatch(text)) {
        BatchPen pen(*this, *batch, scale, lineSpacing, false);
        layLines(text, pen);
        return;
    }
    ListPen pen(*this, scale, lineSpacing, false);
    layLines(text, pen);
}

void ZelkFont::drawStringFittedBox(const char* text, float boxWidth, float boxHeight) {
    zgl::pushMatrix();
    float h = glyphHeight[(int)'H'];
    zgl::scalef(boxWidth / getStringWidth(text, 1), boxHeight / h, 0);
    zgl::translatef(0, (float)(2.38 * h), 0);
    drawString(text, 1, 0);
    zgl::popMatrix();
}

void ZelkFont::drawStringBoxWrap(const char* text, float scale, float lineSpacing, float boxWidth,
                                 float, int cellMarks) {
    if (cellMarks) {
        ListPen pen(*this, scale, lineSpacing, true);
        layCellMarks(text, pen);
        return;
    }
    if (prepareBatch(text)) {
        BatchPen pen(*this, *batch, scale, lineSpacing, true);
        layWrapped(*this, text, scale, boxWidth, pen);
        return;
    }
    ListPen pen(*this, scale, lineSpacing, true);
    layWrapped(*this, text, scale, boxWidth, pen);
}
