/*
 * Forwards the toolkit's application callbacks to one shared set of hooks, which a test fills in
 * through sketch() while the program runs. Each callback tests its hook first, because calling an
 * empty std::function throws.
 */
#include "tests/support/SketchHooks.h"

#include "shell/input.h"
#include "shell/shell.h"

SketchHooks& sketch() {
    static SketchHooks hooks;
    return hooks;
}

void resetSketch() {
    // Assigns over the same object, so references already taken from sketch() stay valid.
    sketch() = SketchHooks();
}

namespace zktoolkit {

void setup() {
    if (sketch().setup) sketch().setup();
}
void loop() {
    if (sketch().loop) sketch().loop();
}
void zktoolkit_mouseDown() {
    if (sketch().mouseDown) sketch().mouseDown();
}
void zktoolkit_mouseUp() {
    if (sketch().mouseUp) sketch().mouseUp();
}
void zktoolkit_mousePressed(int button) {
    if (sketch().pressed) sketch().pressed(button);
}
void zktoolkit_mouseReleased(int button) {
    if (sketch().released) sketch().released(button);
}
void zktoolkit_mouseWheel(int dx, int dy) {
    if (sketch().wheel) sketch().wheel(dx, dy);
}
void zktoolkit_keyDown(int key, int special) {
    if (sketch().keyDown) sketch().keyDown(key, special);
}
void zktoolkit_keyUp(int key, int special) {
    if (sketch().keyUp) sketch().keyUp(key, special);
}

} // namespace zktoolkit
