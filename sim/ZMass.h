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
    ZPoint velocity; ///< added to the position each step; (0, 0, 0) at first
    int32_t tag;     ///< free for the owner's use; 0 at first

    /// Shared by every mass: friction multiplies the velocity each step,
    /// gravity is added to it (+y is down the screen).
    static ZPoint friction;
    static ZPoint gravity; ///< added to the velocity each step; (0, 1, 0) unless changed

    /// A mass at rest at (x, y, z).
    ZMass(float x, float y, float z);
    /// A mass at rest at p.
    ZMass(ZPoint p);

    /// Sets tag to 0.
    void init();
    /// Position += velocity, then velocity += gravity, then velocity *= friction.
    virtual void step();
    void applyForce(ZPoint f); ///< velocity += f
    /// A zero-length spring: pulls by (target - position) * k.
    void springTo(ZPoint target, float k);
};
