// Drip phases (placeholder).
#include "app/Global.h"

void Global::stepDrips() {}
void Global::drawDrips() {}
void Global::spawnDrip() {}
void Global::killAllDrops() {}
