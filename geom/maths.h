/// \file
/// Numeric helpers for sketches: mapping a value from one range to another,
/// clamping and linear interpolation, all in single precision.
#pragma once

#include "geom/ZColor.h"

namespace zktoolkit {

/// \addtogroup colour
/// @{

/// v moved from the range [inLo, inHi] to [outLo, outHi], unclamped (values
/// outside the first range land outside the second); outLo when inLo == inHi.
float map(float v, float inLo, float inHi, float outLo, float outHi);
/// v held to [lo, hi]: min(max(v, lo), hi), so hi when lo > hi; NaN stays NaN.
float clamp(float v, float lo, float hi);
/// a at t = 0, b at t = 1 (both exactly), straight between, unclamped.
float lerp(float a, float b, float t);
/// Every channel of a colour, alpha too, the same way.
ZColor lerp(const ZColor& a, const ZColor& b, float t);

/// @}

} // namespace zktoolkit
