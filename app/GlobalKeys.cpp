// The painter's keys.
#include "app/Global.h"

#include "path/ZPath.h"
#include "toolkit/pictures.h"

namespace {
const int kBackspace = 8; // a character
const int kF12 = 12;      // GLUT_KEY_F12, a special key
} // namespace

void Global::keyDown(int key, int special) {
    // Space and 'l' go by the key code alone, so the special key with code
    // 108 (Insert) toggles the logo like 'l'.
    if (key == 32) resetAndShuffle();
    if (key == 108) showLogo = !showLogo;
    // Later keys look at the special flag too: the right Ctrl key is special
    // 115, the code of 's', and F8 is special 8, the code of Backspace.
    if (!special && key == kBackspace) undoStroke();
    if ((!special && key == 's') || (special && key == kF12)) zktoolkit::saveNextFrame();
    if (!special && key == 'm') cycleSymmetry();
}

void Global::undoStroke() {
    if (drawing || paths.empty()) return;
    dropStroke(paths.back());
    paths.pop_back();
    invalidateCaches();
}
