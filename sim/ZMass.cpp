/*
 * Forces gather in the velocity, and the next step turns them into movement.
 */
#include "sim/ZMass.h"

ZPoint ZMass::friction(0.99f, 0.99f, 0.99f);
ZPoint ZMass::gravity(0, 1, 0);

ZMass::ZMass(float x, float y, float z) : ZPoint(x, y, z), velocity(0, 0, 0) {
    init();
}

ZMass::ZMass(ZPoint p) : ZPoint(p), velocity(0, 0, 0) {
    init();
}

void ZMass::init() {
    tag = 0;
}

// From rest, the first step moves nothing and leaves y velocity (0 + 1) * 0.99 = 0.99.
void ZMass::step() {
    *this += velocity;
    velocity += gravity;
    velocity *= friction;
}

void ZMass::applyForce(ZPoint f) {
    velocity += f;
}

void ZMass::springTo(ZPoint target, float k) {
    ZPoint position(x, y, z);
    applyForce((target - position) * k);
}
