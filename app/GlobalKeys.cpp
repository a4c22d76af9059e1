// The painter's keys.
#include "app/Global.h"

#include "shell/ZInputEvent.h"
#include "shell/input.h"
#include "output/pictures.h"

namespace {
const int kBackspace = 8; // a character
const int kCtrlY = 25;    // the character GLUT gives for Ctrl+Y
const int kCtrlZ = 26;    // and for Ctrl+Z, with or without Shift
const int kF12 = 12;      // GLUT_KEY_F12, a special key

// Backspace, Ctrl+Z: undo; Shift+Backspace, Ctrl+Y, Ctrl+Shift+Z: redo.
// The control characters count only with Ctrl held, as the window always
// reports them, so recordings made before modifiers were written (where
// they did nothing) replay as they did.
enum class Step { None, Undo, Redo };
Step historyStep(int key, int modifiers) {
    bool shift = modifiers & ZInputEvent::kShift, ctrl = modifiers & ZInputEvent::kCtrl;
    if (key == kBackspace) return shift ? Step::Redo : Step::Undo;
    if (key == kCtrlZ && ctrl) return shift ? Step::Redo : Step::Undo;
    if (key == kCtrlY && ctrl) return Step::Redo;
    return Step::None;
}
} // namespace

void Global::keyDown(int key, int special) {
    // Space and 'l' go by the key code alone, so the special key with code
    // 108 (Insert) toggles the logo like 'l'.
    if (key == 32) resetAndShuffle();
    if (key == 108) showLogo = !showLogo;
    // Later keys look at the special flag too: the right Ctrl key is special
    // 115, the code of 's', and F8 is special 8, the code of Backspace.
    Step step = special ? Step::None : historyStep(key, zktoolkit::keyModifiers());
    if (step == Step::Undo) undo();
    if (step == Step::Redo) redo();
    if ((!special && key == 's') || (special && key == kF12)) zktoolkit::saveNextFrame();
    if (!special && key == 'm') cycleSymmetry();
}

void Global::undo() {
    if (drawing || !history.undo()) return;
    invalidateCaches();
}

void Global::redo() {
    if (drawing || !history.redo()) return;
    invalidateCaches();
}
