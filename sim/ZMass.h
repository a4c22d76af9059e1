/// \file
/// A point mass: a position (the inherited x, y, z) and a velocity, moved one
/// step at a time under the class-wide gravity and friction. A force is a
/// velocity change; there is no mass value.
#pragma once

#include <cstdint>

#include "geom/ZPoint.h"

/// A point mass with a velocity, stepped under gravity and friction.
class ZMass : public ZPoint {
  public:
    ZPoint velocity;
    int32_t tag;

    /// Shared by every mass: friction multiplies the velocity each step,
    /// gravity is added to it (+y is down the screen).
    static ZPoint friction;
    static ZPoint gravity;

    ZMass(float x, float y, float z);
    ZMass(ZPoint p);

    void init();
    /// Position += velocity, then velocity += gravity, then velocity *= friction.
    virtual void step();
    void applyForce(ZPoint f);
    /// A zero-length spring: pulls by (target - position) * k.
    void springTo(ZPoint target, float k);
};
