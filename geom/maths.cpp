#include "geom/maths.h"

namespace zktoolkit {

float map(float v, float inLo, float inHi, float outLo, float outHi) {
    if (inLo == inHi) return outLo; // no range to map from: no division by zero
    return lerp(outLo, outHi, (v - inLo) / (inHi - inLo));
}

float clamp(float v, float lo, float hi) {
    float low = v < lo ? lo : v;
    return low > hi ? hi : low;
}

float lerp(float a, float b, float t) {
    // This form gives a and b exactly at the ends; a + (b - a) * t may miss b.
    return (1 - t) * a + t * b;
}

ZColor lerp(const ZColor& a, const ZColor& b, float t) {
    return ZColor(lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t));
}

} // namespace zktoolkit
