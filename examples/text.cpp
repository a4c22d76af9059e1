// text: placed text with the shared font (ZelkFont::drawText, textBounds).
//
// drawText puts the baseline's left end, centre or right end at the point
// given; textBounds is the box the ink covers. The sketch draws three lines
// aligned left, centre and right on one guide, each with its measured box
// and its baseline, and below them a word in outline mode that breathes,
// drawn in the current colour like every placed text.
//
//   ./text                                          in a window (Esc quits)
//   ./text --frames out --count 30 --size 480x300   headless, out/000001.png ...
//
// Run it where media/usethis.ttf is (the examples' build directory).
#include "zk.h"

#include <cmath>

namespace {

ZelkFont* outline = nullptr;

// The outline of box; the segment from (x0, y) to (x1, y).
void frame(const ZRect& box) {
    zgl::begin(zgl::LINE_LOOP);
    zgl::vertex2f(box.x1, box.y1);
    zgl::vertex2f(box.x2, box.y1);
    zgl::vertex2f(box.x2, box.y2);
    zgl::vertex2f(box.x1, box.y2);
    zgl::end();
}
void rule(float x0, float x1, float y) {
    zgl::begin(zgl::LINES);
    zgl::vertex2f(x0, y);
    zgl::vertex2f(x1, y);
    zgl::end();
}

} // namespace

void zktoolkit::setup() {
    zgl::clearColor(0.96f, 0.94f, 0.89f, 1);
    outline = new ZelkFont("media/usethis.ttf", 64, 0, 1, 0); // tessellated glyphs
}

void zktoolkit::loop() {
    ZelkFont* font = getFont();
    float w = (float)width(), h = (float)height();
    float guide = w / 2;
    float scale = font->scaleForEm(h * 0.09f); // an em of 9% of the height
    struct Line {
        const char* text;
        ZTextAlign align;
        float r, g, b;
    } lines[] = {{"ends here", ZTextAlign::right, 0.75f, 0.2f, 0.25f},
                 {"centred", ZTextAlign::centre, 0.15f, 0.45f, 0.6f},
                 {"starts here", ZTextAlign::left, 0.3f, 0.5f, 0.2f}};

    // The guide: every line's named end touches it.
    zgl::bindTexture(zgl::TEXTURE_2D, 0);
    zgl::color4f(0.2f, 0.2f, 0.2f, 0.5f);
    zgl::begin(zgl::LINES);
    zgl::vertex2f(guide, h * 0.05f);
    zgl::vertex2f(guide, h * 0.6f);
    zgl::end();

    float y = h * 0.17f;
    for (const Line& l : lines) {
        ZRect box = font->textBounds(l.text, guide, y, scale, l.align);
        zgl::color4f(l.r, l.g, l.b, 0.35f);
        frame(box);                      // the ink's box
        rule(box.x1 - 6, box.x2 + 6, y); // the baseline
        zgl::color4f(l.r, l.g, l.b, 1);
        font->drawText(l.text, guide, y, scale, l.align);
        y += font->lineHeight(scale) * 1.15f;
    }

    // A word in outline mode, centred low on the page, its size breathing.
    float em = h * (0.22f + 0.02f * std::sin(ticks() * 0.15f));
    float big = outline->scaleForEm(em);
    float base = h * 0.86f;
    ZRect box = outline->textBounds("Placed", guide, base, big, ZTextAlign::centre);
    zgl::color4f(0.85f, 0.45f, 0.1f, 0.25f);
    frame(box);
    zgl::color4f(0.85f, 0.4f, 0.1f, 1);
    outline->drawText("Placed", guide, base, big, ZTextAlign::centre);
}

int main(int argc, char** argv) {
    return zktoolkit::run(argc, argv); // a 960x600 window, F11 goes full screen
}
