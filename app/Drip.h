// A drip of paint: a thin triangle hanging from its anchor, in the colour
// found on the screen there, whose tip runs down and fades to transparent.
#pragma once

#include "draw/FingerPrint.h"
#include "geom/ZColor.h"
#include "geom/ZPoint.h"

namespace vux {

class Drip : public ZPoint, public ZColor {
  public:
    float length = 0;  // pixels from the anchor down to the tip
    FingerPrint table; // entry 0 speed, 1 lifetime, 3 widening
    float age = 0;     // steps taken while growing
    bool done = false; // lifetime over; the shape stays

    // Anchored at (x, y, z), coloured by the screen pixel there.
    Drip(float x, float y, float z);

    void step();
    void draw();
};

} // namespace vux
