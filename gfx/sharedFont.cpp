// The toolkit's shared font: media/usethis.ttf at 160 px in bitmap mode,
// made by the shell on the first frame once this layer registered its maker.
#include "gfx/ZelkFont.h"
#include "shell/shell.h"

namespace {

ZelkFont* makeSharedFont() {
    ZelkFont* font = new ZelkFont("media/usethis.ttf", 160, 1, 1, 1);
    // The painter's logo draws with this font, also into a display list,
    // and its pictures stay those of the glyph lists.
    font->drawGlyphLists = true;
    return font;
}

void releaseSharedFont(ZelkFont* font) {
    delete font;
}

} // namespace

bool zkgfx::registerSharedFont() {
    zktoolkit::setSharedFontMaker(makeSharedFont, releaseSharedFont);
    return true;
}
