// The application's bodies for the toolkit hooks: everything goes to the
// one painter. Events that arrive before it exists are ignored.
#include <cstdlib>

#include "app/Global.h"
#include "toolkit/zktoolkit.h"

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
    if (key == 27) std::exit(0);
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
