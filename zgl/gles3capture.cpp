// Capture under gles3: what feedback mode reports, made on the CPU from the
// batch's primitives. Clip coordinates are the product of projection and
// model-view applied to the object position in one step, divided by w as a
// multiplication by its reciprocal and mapped through the viewport with one
// fused multiply-add, with rows counted from the top in the window's own
// buffer and turned back: the driver's arithmetic, so that the positions
// are the ones gl1's feedback gives. A primitive beyond one plane of the
// view volume is left out; one that crosses a plane is kept whole.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "zgl/gles3state.h"

namespace zgl::gles3 {

namespace {

struct Capture {
    bool on = false;
    CaptureLayout layout = CaptureLayout::full;
    size_t max = 0;
    bool overflow = false;
    float scale[2], translate[2], height = 0;
    bool flipped = false;
    std::vector<float> stream;
};

Capture cap;

void put(std::initializer_list<float> values) {
    if (cap.overflow) return;
    if (cap.stream.size() + values.size() > cap.max) {
        cap.overflow = true;
        return;
    }
    cap.stream.insert(cap.stream.end(), values);
}

void putVertex(const Vertex& v) {
    const float* c = v.pos;
    float inverse = 1.0f / c[3];
    float x = std::fma(c[0] * inverse, cap.scale[0], cap.translate[0]);
    float y = std::fma(c[1] * inverse, cap.scale[1], cap.translate[1]);
    if (cap.flipped) y = cap.height - y;
    if (cap.layout == CaptureLayout::window2D) return put({x, y});
    float z = std::fma(c[2] * inverse, 0.5f, 0.5f);
    put({x, y, z, c[3], v.color[0], v.color[1], v.color[2], v.color[3], v.tex[0], v.tex[1], 0, 1});
}

// Whether all n vertices lie beyond one plane of the view volume.
bool outside(const Vertex* v, int n) {
    for (int axis = 0; axis < 3; axis++) {
        bool above = true, below = true;
        for (int i = 0; i < n; i++) {
            const float* c = v[i].pos;
            above = above && c[axis] > c[3];
            below = below && c[axis] < -c[3];
        }
        if (above || below) return true;
    }
    return false;
}

} // namespace

bool capturing() { return cap.on; }

void captureContext() { cap = Capture(); }

void beginCapture(CaptureLayout layout, size_t maxValues) {
    if (cap.on || recording()) return raise(INVALID_OPERATION);
    flushBatch();
    cap = Capture();
    cap.on = true;
    cap.layout = layout;
    cap.max = maxValues;
    int viewport[4];
    getIntegerv(VIEWPORT, viewport);
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    float halfWidth = 0.5f * viewport[2], halfHeight = 0.5f * viewport[3];
    cap.scale[0] = halfWidth;
    cap.translate[0] = halfWidth + viewport[0];
    cap.scale[1] = halfHeight;
    cap.translate[1] = halfHeight + viewport[1];
    cap.flipped = framebuffer == 0;
    cap.height = (float)(viewport[1] + viewport[3]);
    if (cap.flipped) {
        cap.scale[1] = -cap.scale[1];
        cap.translate[1] = cap.height - cap.translate[1];
    }
}

bool endCapture(std::vector<float>* stream) {
    stream->clear();
    if (!cap.on) {
        raise(INVALID_OPERATION);
        return false;
    }
    bool ok = !cap.overflow;
    if (ok) stream->swap(cap.stream);
    cap = Capture();
    return ok;
}

void captureClip(const float p[4], float clip[4]) {
    const float* mv = modelview();
    const float* pr = projectionMatrix();
    float m[16];
    for (int col = 0; col < 4; col++)
        for (int row = 0; row < 4; row++)
            m[col * 4 + row] = pr[row] * mv[col * 4] + pr[4 + row] * mv[col * 4 + 1] +
                               pr[8 + row] * mv[col * 4 + 2] + pr[12 + row] * mv[col * 4 + 3];
    float x = p[0], y = p[1], z = p[2], w = p[3];
    for (int i = 0; i < 4; i++)
        clip[i] = w == 1 ? x * m[i] + y * m[4 + i] + z * m[8 + i] + m[12 + i]
                         : x * m[i] + y * m[4 + i] + z * m[8 + i] + w * m[12 + i];
}

void capturePrimitive(Prim prim, const Vertex* v) {
    int n = prim == Prim::triangles ? 3 : prim == Prim::lines ? 2 : 1;
    if (outside(v, n)) return;
    if (prim == Prim::triangles) put({(float)POLYGON_TOKEN, 3});
    else if (prim == Prim::lines) put({(float)LINE_TOKEN});
    else put({(float)POINT_TOKEN});
    for (int i = 0; i < n; i++) putVertex(v[i]);
}

} // namespace zgl::gles3
