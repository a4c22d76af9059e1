// Reading a captured stream back into primitives; the capture itself is the
// backends' (gl1 in zgl.cpp, gles3 in gles3capture.cpp).
#include "zgl/capture.h"

#include <cmath>

namespace zgl {

namespace {

// Splits a flat run of floats into primitives: each token decides how many vertices follow, and
// each vertex takes 12 values. Only streams of the full layout fit this reading.
constexpr Enum BITMAP_TOKEN = 0x0704;
constexpr Enum DRAW_PIXEL_TOKEN = 0x0705;
constexpr Enum COPY_PIXEL_TOKEN = 0x0706;

} // namespace

int captureVertexValues(CaptureLayout layout) { return layout == CaptureLayout::full ? 12 : 2; }

bool capturedPrimitives(const std::vector<float>& stream, std::vector<CapturedPrimitive>* out) {
    const size_t size = stream.size(), values = 12;
    for (size_t i = 0; i < size;) {
        Enum token = (Enum)std::lround(stream[i++]);
        size_t n = 0;
        switch (token) {
        case POINT_TOKEN:
        case BITMAP_TOKEN:
        case DRAW_PIXEL_TOKEN:
        case COPY_PIXEL_TOKEN: n = 1; break;
        case LINE_TOKEN:
        case LINE_RESET_TOKEN: n = 2; break;
        case POLYGON_TOKEN:
            if (i >= size) return false;
            n = (size_t)std::lround(stream[i++]);
            break;
        case PASS_THROUGH_TOKEN: i++; continue;
        default: return false;
        }
        // Checked before any vertex is read. A triangle takes 38 values: after its token and count
        // i is 2, and 2 + 3 * 12 = 38 must not exceed size.
        if (i + n * values > size) return false;
        CapturedPrimitive p{token, {}};
        for (size_t k = 0; k < n; k++, i += values) {
            const float* f = &stream[i];
            p.vertices.push_back(CapturedVertex{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7],
                                                f[8], f[9], f[10], f[11]});
        }
        // Appends without clearing, so primitives already in *out stay in front of the new ones.
        out->push_back(std::move(p));
    }
    return true;
}

} // namespace zgl
