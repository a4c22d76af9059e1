// The painter's symmetry modes ('m'): the transforms that map a stroke's
// points to its copies about the window's centre. Transform 0 is the stroke
// itself; a mode with n transforms gives every stroke n - 1 copies.
#pragma once

#include "geom/ZPoint.h"

class Symmetry {
  public:
    enum Mode { Off, Mirror, Four, Six, Eight };

    // The mode after m, in the order off, mirror, 4, 6, 8, off.
    static Mode next(Mode m);
    // "off", "mirror", "4", "6" or "8".
    static const char* name(Mode m);
    // Transforms of the mode, the identity included: 1, 2, 4, 6 or 8.
    static int transforms(Mode m);
    // p mapped by transform k (0 <= k < transforms(m)) about centre c, in
    // frame coordinates (y down). Mirror: across the vertical centre line;
    // 4: across either centre line or both; 6: k turns of 60 degrees; 8:
    // k / 2 quarter turns, mirrored first when k is odd. z is kept.
    static ZPoint apply(Mode m, int k, ZPoint p, ZPoint c);
};
