/// \file
/// Masses strung between two anchors by zero-length springs. The chain owns
/// its anchors, not its masses; step() only applies the pulls, the owner
/// steps each mass afterwards.
#pragma once

#include <deque>

#include "sim/ZMass.h"

/// Masses strung between two owned anchors by zero-length springs.
class ZChain {
  public:
    float strength;
    ZPoint* start;
    ZPoint* end;
    std::deque<ZMass*> masses;

    ZChain(float strength);
    ZChain(std::deque<ZMass*> masses, float strength);
    ~ZChain();
    /// The anchors are owned: a copy would delete them twice.
    ZChain(const ZChain&) = delete;
    ZChain& operator=(const ZChain&) = delete;

    /// Pulls every mass towards its predecessor (forward pass), then towards
    /// its successor (backward pass), all from the positions before the step.
    void step();
    /// A line strip: start anchor, the masses in order, end anchor.
    void draw() const;
};
