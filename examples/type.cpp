// type: text laid out in boxes with ZelkFont, in both of its modes.
//
// A ZelkFont renders every byte value of a font file once: in bitmap mode
// (1) as a textured square per glyph, in outline mode (0) as the glyph's
// outline in filled polygons, sharp at any size. The layout calls measure in
// glyph cells, draw at `scale` units per cell and gather a whole string's
// glyphs into one draw:
//   drawStringFittedBox  stretches a line to fill a box (the title)
//   drawStringBoxWrap    wraps words at a box width (the two columns)
//   getStringWidth       measures a line (to centre the captions)
// The columns breathe with the frame count, so the words wrap anew.
// Outline glyphs bring a colour of their own (cyan): the tessellation
// wrapper gives every vertex one, and it stays current after the text.
//
// Runs from a directory that holds media/usethis.ttf (the build directory of
// examples/ does):
//   ./type                                          in a window (Esc quits)
//   ./type --frames out --count 60 --size 480x300   headless, out/000001.png ...
#include "zk.h"

#include <cmath>

namespace {

const char* const kText = "A font is made once, when the sketch starts; after that a whole "
                          "string is one draw of its glyphs. Words wrap at the width of the box, "
                          "after a space, a hyphen or a tab.";

// 64-pixel glyphs: the cell is then exactly one em, in both modes.
ZelkFont* bitmapFont = nullptr;
ZelkFont* outlineFont = nullptr;

// The outline of the box x, y, w, h.
void frameBox(float x, float y, float w, float h) {
    zgl::begin(zgl::LINE_LOOP);
    zgl::vertex2f(x, y);
    zgl::vertex2f(x + w, y);
    zgl::vertex2f(x + w, y + h);
    zgl::vertex2f(x, y + h);
    zgl::end();
}

// One column: its box, the wrapped text in it and a centred caption below.
void column(ZelkFont* font, const char* caption, float x, float y, float w, float h, float scale) {
    zgl::color4f(0.4f, 0.45f, 0.55f, 1);
    frameBox(x, y, w, h);

    zgl::color4f(0.95f, 0.92f, 0.85f, 1);
    zgl::pushMatrix();
    zgl::translatef(x + scale * 0.2f, y, 0);
    // scale units per cell, lines 1.1 cells apart, wrapped at the box width
    // less a margin; the last two arguments: unused, and glyphs (not cells).
    font->drawStringBoxWrap(kText, scale, 1.1f, w - scale * 0.4f, 0, 0);
    zgl::popMatrix();

    float captionScale = scale * 0.8f;
    float captionWidth = font->getStringWidth(caption, 1) * captionScale;
    zgl::color4f(1, 0.7f, 0.3f, 1);
    zgl::pushMatrix();
    zgl::translatef(x + (w - captionWidth) / 2, y + h + captionScale * 1.1f, 0);
    font->drawString(caption, captionScale, 1);
    zgl::popMatrix();
}

} // namespace

void zktoolkit::setup() {
    zgl::clearColor(0.08f, 0.09f, 0.12f, 1);
    // Fonts need the GL context, so they are made here, not before main.
    // Arguments: file, pixel size, mode, smooth edges, mipmaps.
    bitmapFont = new ZelkFont("media/usethis.ttf", 64, 1, 1, 1);
    outlineFont = new ZelkFont("media/usethis.ttf", 64, 0, 1, 0);
}

void zktoolkit::loop() {
    float w = (float)width(), h = (float)height();
    float margin = w * 0.04f;

    // The title, stretched to the box in the toolkit's shared font. The
    // fitted text rises above where it starts: start it one box height down.
    float titleHeight = h * 0.09f;
    zgl::color4f(1, 1, 1, 1);
    zgl::pushMatrix();
    zgl::translatef(margin, margin * 0.5f + titleHeight, 0);
    getFont()->drawStringFittedBox("Type in a box", w - 2 * margin, titleHeight);
    zgl::popMatrix();

    // Two columns whose width swings between 65 and 100 per cent.
    float full = (w - 3 * margin) / 2;
    float columnWidth = full * (0.825f + 0.175f * std::sin(ticks() * 0.05f));
    float top = h * 0.24f, columnHeight = h * 0.6f;
    float scale = h * 0.05f;
    column(bitmapFont, "bitmap", margin, top, columnWidth, columnHeight, scale);
    column(outlineFont, "outline", 2 * margin + full, top, columnWidth, columnHeight, scale);
}

int main(int argc, char** argv) {
    return zktoolkit::run(argc, argv); // a 960x600 window, F11 goes full screen
}
