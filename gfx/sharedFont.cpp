// The toolkit's shared font, made by the shell on the first frame.
#include "gfx/ZelkFont.h"
#include "toolkit/shell.h"

ZelkFont* zktoolkit::makeSharedFont() {
    return new ZelkFont("media/usethis.ttf", 160, 1, 1, 1);
}
