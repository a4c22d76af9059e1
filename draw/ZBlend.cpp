// The blend modes as GL's blending factors; Multiply and Screen have only
// factors of colour, which GL 1.x's one blend function can combine without
// the source's alpha.
#include "draw/ZBlend.h"

#include "zgl/zgl.h"

namespace zktoolkit {

namespace {

struct Factors {
    ZBlend mode;
    zgl::Enum src, dst;
};

const Factors kFactors[] = {
    {ZBlend::Alpha, zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA},
    {ZBlend::Add, zgl::SRC_ALPHA, zgl::ONE},
    {ZBlend::Multiply, zgl::DST_COLOR, zgl::ZERO},
    {ZBlend::Screen, zgl::ONE_MINUS_DST_COLOR, zgl::ONE},
};

} // namespace

void blendMode(ZBlend mode) {
    if (mode == ZBlend::Replace) {
        zgl::disable(zgl::BLEND);
        return;
    }
    for (const Factors& f : kFactors)
        if (f.mode == mode) {
            zgl::blendFunc(f.src, f.dst);
            zgl::enable(zgl::BLEND);
            return;
        }
}

ZBlend currentBlendMode() {
    if (!zgl::isEnabled(zgl::BLEND)) return ZBlend::Replace;
    int src = 0, dst = 0;
    zgl::getIntegerv(zgl::BLEND_SRC, &src);
    zgl::getIntegerv(zgl::BLEND_DST, &dst);
    for (const Factors& f : kFactors)
        if ((int)f.src == src && (int)f.dst == dst) return f.mode;
    return ZBlend::Alpha;
}

} // namespace zktoolkit
