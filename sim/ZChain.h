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
    float strength;            ///< the springs' k
    ZPoint* start;             ///< the first anchor, owned; (0, 0, 0) at first
    ZPoint* end;               ///< the last anchor, owned; (0, 0, 0) at first
    std::deque<ZMass*> masses; ///< first to last, not owned

    /// A chain of no masses, both anchors at (0, 0, 0).
    ZChain(float strength);
    /// The same strung through the masses given, in order.
    ZChain(std::deque<ZMass*> masses, float strength);
    /// Deletes the anchors (not the masses).
    ~ZChain();
    /// The anchors are owned: a copy would delete them twice.
    ZChain(const ZChain&) = delete;
    /// Not copy-assignable.
    ZChain& operator=(const ZChain&) = delete;

    /// Pulls every mass towards its predecessor (forward pass), then towards
    /// its successor (backward pass), all from the positions before the step.
    void step();
    /// A line strip: start anchor, the masses in order, end anchor.
    void draw() const;
};
