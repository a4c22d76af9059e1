#include "gfx/ZInkMargin.h"

#include "zgl/zgl.h"

#include <cmath>

#include "draw/transform.h"

namespace {

// Source factors that are 0 for a fragment of alpha 0, whatever its colour.
bool zeroForTransparent(int factor) {
    return factor == zgl::SRC_ALPHA || factor == zgl::SRC_ALPHA_SATURATE || factor == zgl::ZERO;
}

bool oneForTransparent(int factor) {
    return factor == zgl::ONE || factor == zgl::ONE_MINUS_SRC_ALPHA || factor == zgl::ONE_MINUS_SRC_COLOR;
}

// Transparent fragments leave every pixel as it was.
bool transparentIsInvisible() {
    int compiling = 0;
    zgl::getIntegerv(zgl::LIST_INDEX, &compiling);
    if (compiling) return false;
    if (!zgl::isEnabled(zgl::BLEND) || !zgl::isEnabled(zgl::TEXTURE_2D)) return false;
    if (zgl::isEnabled(zgl::FOG) || zgl::isEnabled(zgl::COLOR_LOGIC_OP) || zgl::isEnabled(zgl::LIGHTING) ||
        zgl::isEnabled(zgl::COLOR_SUM))
        return false;
    int env = 0, equation = 0, srcRGB = 0, dstRGB = 0, dstAlpha = 0;
    zgl::getTexEnviv(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, &env);
    zgl::getIntegerv(zgl::BLEND_EQUATION_RGB, &equation);
    zgl::getIntegerv(zgl::BLEND_SRC_RGB, &srcRGB);
    zgl::getIntegerv(zgl::BLEND_DST_RGB, &dstRGB);
    zgl::getIntegerv(zgl::BLEND_DST_ALPHA, &dstAlpha);
    if (env != zgl::MODULATE || equation != zgl::FUNC_ADD) return false;
    int equationAlpha = 0;
    zgl::getIntegerv(zgl::BLEND_EQUATION_ALPHA, &equationAlpha);
    if (equationAlpha != zgl::FUNC_ADD || !zeroForTransparent(srcRGB) || !oneForTransparent(dstRGB) ||
        !oneForTransparent(dstAlpha))
        return false;
    int depthBits = 0, stencilBits = 0;
    zgl::getIntegerv(zgl::DEPTH_BITS, &depthBits);
    zgl::getIntegerv(zgl::STENCIL_BITS, &stencilBits);
    zgl::Boolean depthWrites = false;
    zgl::getBooleanv(zgl::DEPTH_WRITEMASK, &depthWrites);
    if (depthBits && depthWrites && zgl::isEnabled(zgl::DEPTH_TEST)) return false;
    if (stencilBits && zgl::isEnabled(zgl::STENCIL_TEST)) return false;
    return true;
}

// Level-0 texels per window pixel, at most, for the z = 0 plane of the
// modelview frame; negative when it is not the same everywhere.
float texelsPerPixel(float texelsPerUnit) {
    float m[16];
    int vp[4];
    zktoolkit::currentTransform(m, vp);
    // w must not depend on x or y in the plane.
    if (m[3] != 0 || m[7] != 0 || m[15] == 0) return -1;
    // Window pixels per unit: the 2 x 2 Jacobian [a b; c d].
    double a = 0.5 * vp[2] * m[0] / m[15], b = 0.5 * vp[2] * m[4] / m[15];
    double c = 0.5 * vp[3] * m[1] / m[15], d = 0.5 * vp[3] * m[5] / m[15];
    double det = a * d - b * c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return -1;
    // Units per pixel along each window axis: the columns of the inverse.
    double ux = std::hypot(d, c) / std::fabs(det), uy = std::hypot(b, a) / std::fabs(det);
    return (float)(texelsPerUnit * std::fmax(ux, uy));
}

} // namespace

int inkMargin(float texelsPerUnit, int levels) {
    if (!std::isfinite(texelsPerUnit) || texelsPerUnit <= 0) return -1;
    if (!transparentIsInvisible()) return -1;
    float rho = texelsPerPixel(texelsPerUnit);
    if (rho <= 0 || !std::isfinite(rho)) return -1;
    // The deepest level in use, with one to spare for the sampler's own
    // estimate of the level (it may use other norms of the derivatives).
    int deepest = 0;
    if (levels > 1) {
        double lod = std::log2((double)rho);
        deepest = lod <= 0 ? 1 : (int)std::ceil(lod) + 1;
        if (deepest > levels - 1) deepest = levels - 1;
    }
    // A filtered texel at that level reaches one texel (2^deepest level-0
    // texels) beyond the texels that hold ink, which themselves round the
    // ink out to 2^deepest; twice that is kept.
    return 2 << deepest;
}
