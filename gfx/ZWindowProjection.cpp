// The driver's steps and their float rounding: the matrix product formed
// once, each clip coordinate summed term by term, division by w as a
// multiplication by its reciprocal, and the viewport applied as one fused
// multiply-add, in the draw buffer's own row order and turned back.
#include "gfx/ZWindowProjection.h"

#include "zgl/zgl.h"

#include <cmath>

#include "draw/transform.h"

ZWindowProjection ZWindowProjection::current() {
    ZWindowProjection p;
    int viewport[4], framebuffer = 0;
    zktoolkit::currentTransform(p.mvp, viewport);
    zgl::getIntegerv(zgl::DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    float halfWidth = 0.5f * viewport[2], halfHeight = 0.5f * viewport[3];
    p.scale[0] = halfWidth;
    p.translate[0] = halfWidth + viewport[0];
    p.scale[1] = halfHeight;
    p.translate[1] = halfHeight + viewport[1];
    // The window's own buffer keeps its rows top first (a framebuffer
    // object of the program's, bottom first): the driver works y from the
    // top and turns it back. The buffer's height is taken as the viewport's
    // top, as the toolkit's viewport covers the window.
    p.flipped = framebuffer == 0;
    p.height = (float)(viewport[1] + viewport[3]);
    if (p.flipped) {
        p.scale[1] = -p.scale[1];
        p.translate[1] = p.height - p.translate[1];
    }
    return p;
}

ZWindowProjection::Clip ZWindowProjection::clip(const double* position) const {
    float x = (float)position[0], y = (float)position[1], z = (float)position[2];
    const float* m = mvp;
    return {x * m[0] + y * m[4] + z * m[8] + m[12], x * m[1] + y * m[5] + z * m[9] + m[13],
            x * m[2] + y * m[6] + z * m[10] + m[14], x * m[3] + y * m[7] + z * m[11] + m[15]};
}

void ZWindowProjection::window(const Clip& c, float* out) const {
    float inverse = 1.0f / c.w;
    out[0] = std::fma(c.x * inverse, scale[0], translate[0]);
    float y = std::fma(c.y * inverse, scale[1], translate[1]);
    out[1] = flipped ? height - y : y;
}

bool ZWindowProjection::triangle(void* const vertices[3], float out[6]) const {
    Clip c[3];
    for (int k = 0; k < 3; k++)
        c[k] = clip(static_cast<const double*>(vertices[k]));
    // Outside a plane: all three beyond x = w, x = -w, y = w, ... or z = -w.
    auto beyond = [&](auto outside) {
        return outside(c[0]) && outside(c[1]) && outside(c[2]);
    };
    if (beyond([](const Clip& v) { return v.x > v.w; }) ||
        beyond([](const Clip& v) { return v.x < -v.w; }) ||
        beyond([](const Clip& v) { return v.y > v.w; }) ||
        beyond([](const Clip& v) { return v.y < -v.w; }) ||
        beyond([](const Clip& v) { return v.z > v.w; }) ||
        beyond([](const Clip& v) { return v.z < -v.w; }))
        return false;
    for (int k = 0; k < 3; k++)
        window(c[k], out + 2 * k);
    return true;
}
