// What the painter keeps between frames to draw them faster.
#include "app/Global.h"

void Global::invalidateCaches() {}
