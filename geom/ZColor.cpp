#include "geom/ZColor.h"

#include <GL/gl.h>

void ZColor::glColor() const {
    glColor4f(r, g, b, a);
}

namespace {
float pushChannel(float c, float k) {
    float target = c > 0.5f ? 1.0f : 0.0f;
    return (target - c) * k + c;
}
} // namespace

void ZColor::contrast(float k) {
    r = pushChannel(r, k);
    g = pushChannel(g, k);
    b = pushChannel(b, k);
    a = pushChannel(a, k);
}
