// The toolkit's shared font: usethis.ttf in the media directory (media/
// under the working directory unless the program names another) at 160 px
// in bitmap mode, made by the shell on the first frame once this layer
// registered its maker.
#include "gfx/ZelkFont.h"
#include "draw/media.h"
#include "shell/shell.h"

namespace {

ZelkFont* makeSharedFont() {
    ZelkFont* font = new ZelkFont(zktoolkit::mediaPath("usethis.ttf").c_str(), 160, 1, 1, 1);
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
