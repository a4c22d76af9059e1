// The toolkit's own bodies for the application hooks: each does nothing.
// They are weak, so a program's own definition of any of them takes their
// place at link time, with static libraries too; a sketch defines only the
// hooks it uses.
#include "shell/input.h"
#include "shell/shell.h"

#define ZK_DEFAULT_HOOK __attribute__((weak))

namespace zktoolkit {

ZK_DEFAULT_HOOK void setup() {}
ZK_DEFAULT_HOOK void loop() {}
ZK_DEFAULT_HOOK void stop() {}
ZK_DEFAULT_HOOK void zktoolkit_keyDown(int, int) {}
ZK_DEFAULT_HOOK void zktoolkit_keyUp(int, int) {}
ZK_DEFAULT_HOOK void zktoolkit_mouseDown() {}
ZK_DEFAULT_HOOK void zktoolkit_mouseUp() {}
ZK_DEFAULT_HOOK void zktoolkit_mousePressed(int) {}
ZK_DEFAULT_HOOK void zktoolkit_mouseReleased(int) {}
ZK_DEFAULT_HOOK void zktoolkit_mouseWheel(int, int) {}
ZK_DEFAULT_HOOK void ignored_mouseMove(int, int) {}
ZK_DEFAULT_HOOK void ignored_mouseDown(int, int) {}
ZK_DEFAULT_HOOK void ignored_mouseUp(int, int) {}

} // namespace zktoolkit
