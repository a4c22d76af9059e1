// Logo phase and the painter's fonts (placeholder).
#include "app/Global.h"

void Global::loadFonts() {}
void Global::drawLogo() {}
void Global::releaseFonts() {}
