// Text layout: a pen moved along the line in the modelview matrix, one glyph
// list per character; lines step by whole caller units.
#include "gfx/ZelkFont.h"
#include "toolkit/ZScopedTextureBinding.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

namespace {

bool isLineBreak(unsigned char c) {
    return c == '\r' || c == '\n';
}
bool isWordBreak(unsigned char c) {
    return c == ' ' || c == '-' || c == '\t';
}

// Back to the start of the line frame, one line step down, scaled again.
void newLine(float scale, float lineSpacing) {
    glPopMatrix();
    glTranslatef(0, std::round(lineSpacing * scale), 0);
    glPushMatrix();
    glScalef(scale, scale, 0);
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

void ZelkFont::drawString(const char* text, float scale, float lineSpacing) {
    ZScopedTextureBinding binding;
    glPushMatrix();
    glPushMatrix();
    glScalef(scale, scale, 0);
    for (const char* p = text; *p; p++) {
        unsigned char c = (unsigned char)*p;
        if (isLineBreak(c)) {
            newLine(scale, lineSpacing);
            continue;
        }
        glPushMatrix();
        glTranslatef(bearingX[c], -bearingY[c], 0);
        drawChar((char)c);
        glPopMatrix();
        glTranslatef(advance[c], 0, 0);
    }
    glPopMatrix();
    glPopMatrix();
}

void ZelkFont::drawStringFittedBox(const char* text, float boxWidth, float boxHeight) {
    glPushMatrix();
    float h = glyphHeight['H'];
    glScalef(boxWidth / getStringWidth(text, 1), boxHeight / h, 0);
    glTranslatef(0, (float)(2.38 * h), 0);
    drawString(text, 1, 0);
    glPopMatrix();
}

void ZelkFont::drawStringBoxWrap(const char* text, float scale, float lineSpacing, float boxWidth,
                                 float, int cellMarks) {
    ZScopedTextureBinding binding;
    glPushMatrix();
    glTranslatef(0, 2 * std::round(lineSpacing * scale), 0);
    glPushMatrix();
    glScalef(scale, scale, 0);
    float lineWidth = 0; // cells drawn on this line
    int breaks = 0;      // break characters drawn on this line
    for (size_t i = 0; text[i]; i++) {
        unsigned char c = (unsigned char)text[i];
        if (isLineBreak(c)) {
            newLine(scale, lineSpacing);
            lineWidth = 0;
            breaks = 0;
            continue;
        }
        // The line's width if the word from here on is drawn on it.
        float sum = lineWidth;
        for (size_t j = i; text[j] && !isWordBreak((unsigned char)text[j]); j++)
            sum += advance[(unsigned char)text[j]];
        if (sum * scale > boxWidth && breaks > 0) {
            newLine(scale, lineSpacing);
            lineWidth = 0;
            breaks = 0;
        }
        glPushMatrix();
        if (cellMarks) {
            if (c != ' ' && c != '\t') {
                glTranslatef(bearingX[c], -lineSpacing, 0);
                glBegin(GL_LINES);
                glVertex3f(0, 0, 0);
                glVertex3f(1, 1, 0);
                glVertex3f(1, 0, 0);
                glVertex3f(0, 1, 0);
                glEnd();
            }
        } else {
            glTranslatef(bearingX[c], -bearingY[c], 0);
            drawChar((char)c);
            if (isWordBreak(c)) breaks++;
        }
        glPopMatrix();
        glTranslatef(advance[c], 0, 0);
        lineWidth += advance[c];
    }
    glPopMatrix();
    glPopMatrix();
}
