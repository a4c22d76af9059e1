// Placeholder painter: keeps the shell running until the stroke passes land.
#include "app/Global.h"

#include <GL/gl.h>

#include <cstdlib>

Global::Global() : drawing(false), maxDrips(2000), showLogo(false) { srand(2); }
Global::~Global() {}
void Global::loop() { glClearColor(0, 0, 0, 0); }
void Global::mouseDown() { drawing = true; }
void Global::mouseUp() { drawing = false; }
void Global::keyDown(int, int) {}
void Global::resetAndShuffle() {}
