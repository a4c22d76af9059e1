// The painter's keys.
#include "app/Global.h"

void Global::keyDown(int key, int) {
    // The key code alone decides, so the special key with code 108 (Insert)
    // toggles the logo like 'l'.
    if (key == 32) resetAndShuffle();
    if (key == 108) showLogo = !showLogo;
}
