// Placed text: lines whose baseline starts (or is centred, or ends) at the
// point given, measured from the glyph metrics, drawn in the current colour.
// Bitmap mode draws each line with drawString moved so that its glyphs' ink
// lands where the metrics say; outline mode places each glyph's tessellated
// triangles itself, an em at size / cell cells.
#include "gfx/ZelkFont.h"

#include "zgl/zgl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "gfx/ZFontBatch.h"
#include "draw/messages.h"

namespace {

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// Where a line of extent `width` starts for an alignment at x.
float lineStart(float x, float width, ZTextAlign align) {
    if (align == ZTextAlign::centre) return x - width / 2;
    if (align == ZTextAlign::right) return x - width;
    return x;
}

// Calls line(begin, end, baselineY) for every line of the text.
template <class Line> void forEachLine(const char* text, float y, float step, Line line) {
    const char* begin = text;
    for (;; begin++) {
        const char* end = begin;
        while (*end && !isLineBreak(*end))
            end++;
        line(begin, end, y);
        if (!*end) return;
        begin = end;
        y += step;
    }
}

} // namespace

float ZelkFont::lineExtent(const char* begin, const char* end, float scale) const {
    float width = 0;
    for (const char* p = begin; p < end; p++) {
        unsigned char c = (unsigned char)*p;
        // The last glyph ends at its ink's right edge; one without ink (a
        // space) at its advance, so spaces count wherever they stand.
        bool last = p + 1 == end;
        width += last && glyphWidth[c] > 0 ? glyphWidth[c] + bearingX[c] : advance[c];
    }
    return width * scale;
}

float ZelkFont::glyphAdvance(unsigned char c, float scale) const {
    return advance[c] * scale;
}

float ZelkFont::textWidth(const char* text, float scale) const {
    float widest = 0;
    forEachLine(text, 0, 0, [&](const char* begin, const char* end, float) {
        widest = std::max(widest, lineExtent(begin, end, scale));
    });
    return widest;
}

float ZelkFont::lineHeight(float scale) const {
    if (unitsPerEM == 0 || size <= 0) return 0;
    float emInCells = size / (float)glyphCell((int)size);
    return (ascender - descender) / unitsPerEM * emInCells * scale;
}

float ZelkFont::scaleForEm(float units) const {
    if (size <= 0) return 0;
    return units * (float)glyphCell((int)size) / size;
}

ZRect ZelkFont::textBounds(const char* text, float x, float y, float scale,
                           ZTextAlign align) const {
    if (!std::isfinite(scale)) return ZRect(x, y, x, y);
    bool inked = false;
    ZRect box;
    float firstX = x, firstY = y;
    bool first = true;
    forEachLine(text, y, lineHeight(scale), [&](const char* begin, const char* end, float base) {
        float pen = lineStart(x, lineExtent(begin, end, scale), align);
        if (first) firstX = pen, first = false;
        for (const char* p = begin; p < end; p++) {
            unsigned char c = (unsigned char)*p;
            if (glyphWidth[c] > 0 && glyphHeight[c] > 0) {
                float xa = pen + bearingX[c] * scale, ya = base - bearingY[c] * scale;
                float xb = xa + glyphWidth[c] * scale, yb = ya + glyphHeight[c] * scale;
                // A negative scale mirrors the glyph: its corners swap.
                float x1 = std::min(xa, xb), x2 = std::max(xa, xb);
                float y1 = std::min(ya, yb), y2 = std::max(ya, yb);
                if (!inked) box = ZRect(x1, y1, x2, y2);
                box = ZRect(std::min(box.x1, x1), std::min(box.y1, y1), std::max(box.x2, x2),
                            std::max(box.y2, y2));
                inked = true;
            }
            pen += advance[c] * scale;
        }
    });
    return inked ? box : ZRect(firstX, firstY, firstX, firstY);
}

void ZelkFont::drawText(const char* text, float x, float y, float scale, ZTextAlign align) {
    if (!face) {
        // One line per file and process: the shared font and a sketch's own
        // font of the same missing file say it once between them.
        static std::set<std::string> reported;
        if (!failureReported && reported.insert(path + '\n' + failure).second)
            std::fprintf(stderr, "%s: cannot open font %s: %s; its text is not drawn\n",
                         zktoolkit::programName(), path.c_str(), failure.c_str());
        failureReported = true;
        return;
    }
    forEachLine(text, y, lineHeight(scale), [&](const char* begin, const char* end, float base) {
        std::string line(begin, end);
        float start = lineStart(x, lineExtent(begin, end, scale), align);
        if (builtMode == 1) drawBitmapLine(line, start, base, scale);
        if (builtMode == 0) drawOutlineLine(line, start, base, scale);
    });
}

void ZelkFont::drawBitmapLine(const std::string& line, float x, float y, float scale) {
    // drawString puts a glyph's cell square at its metrics, and the ink 3
    // texels into the cell; the baseline one cell above its origin.
    float margin = 3.0f / (float)glyphCell((int)size);
    zgl::pushMatrix();
    zgl::translatef(x - margin * scale, y + (1 - margin) * scale, 0);
    drawString(line.c_str(), scale, 0);
    zgl::popMatrix();
}

void ZelkFont::drawOutlineLine(const std::string& line, float x, float y, float scale) {
    if (!batch) batch = new ZFontBatch;
    float color[4];
    zgl::getFloatv(zgl::CURRENT_COLOR, color);
    // The captured triangles are in the glyph list's frame: ems, y down,
    // moved by the glyph's yOffset (see recordOutline).
    const float em = size / (float)glyphCell((int)size) * scale;
    float pen = x;
    ZDrawBatch& vertices = batch->vertices;
    vertices.clear();
    for (unsigned char c : line) {
        if (!batch->captured[c]) captureOutline(c);
        const std::vector<float>& v = batch->triangles[c];
        float yOffset = (float)((double)ascender / (64.0 * size) - bearingY[c]);
        for (size_t i = 0; i + 6 <= v.size(); i += 6)
            vertices.addColoredVertex(pen + em * v[i], y + em * (v[i + 1] + yOffset), color);
        pen += advance[c] * scale;
    }
    vertices.draw(0);
}
