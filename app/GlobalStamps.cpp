// Stroke-end stamps (placeholder).
#include "app/Global.h"

void Global::loadStamps() {}
void Global::drawStamps() {}
void Global::releaseStamps() {}
