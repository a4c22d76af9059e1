// The application's bodies for the toolkit hooks: everything goes to the
// one painter. Events that arrive before it exists are ignored. These
// definitions replace the toolkit's empty ones, so every program that links
// the painter must link this file (vuxpaint is linked whole).
#include "app/Global.h"
#include "toolkit/zktoolkit.h"

Global* instance = nullptr;

namespace zktoolkit {

void setup() {
    swapBuffers();
    instance = new Global();
}

void loop() {
    if (instance) instance->loop();
}

void stop() {}

void zktoolkit_keyDown(int key, int special) {
    if (instance) instance->keyDown(key, special);
}

void zktoolkit_keyUp(int, int) {}

void zktoolkit_mouseDown() {
    if (instance) instance->mouseDown();
}

void zktoolkit_mouseUp() {
    if (instance) instance->mouseUp();
}

void ignored_mouseMove(int, int) {}
void ignored_mouseDown(int, int) {}
void ignored_mouseUp(int, int) {}

} // namespace zktoolkit
