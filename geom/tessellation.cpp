// The tessellator's callbacks gather its primitives and take them apart into
// triangles as they arrive.
#include "geom/tessellation.h"

namespace zktoolkit {

namespace {

struct Run {
    std::vector<void*>* out;
    const TessCombine* combine;
    GLenum type = GL_TRIANGLES;
    std::vector<void*> primitive; // the vertices of the primitive so far
    GLenum error = 0;

    // The triangle that the primitive's newest vertex completes, if any.
    void completeTriangle() {
        size_t n = primitive.size();
        if (type == GL_TRIANGLES) {
            if (n % 3 == 0) out->insert(out->end(), primitive.end() - 3, primitive.end());
        } else if (n >= 3 && type == GL_TRIANGLE_FAN) {
            out->insert(out->end(), {primitive[0], primitive[n - 2], primitive[n - 1]});
        } else if (n >= 3 && type == GL_TRIANGLE_STRIP) {
            bool odd = (n - 3) % 2 == 1;
            out->insert(out->end(), {primitive[odd ? n - 2 : n - 3],
                                     primitive[odd ? n - 3 : n - 2], primitive[n - 1]});
        }
    }
};

void GLAPIENTRY onBegin(GLenum type, void* data) {
    auto* run = static_cast<Run*>(data);
    run->type = type;
    run->primitive.clear();
}

void GLAPIENTRY onVertex(void* vertex, void* data) {
    auto* run = static_cast<Run*>(data);
    run->primitive.push_back(vertex);
    run->completeTriangle();
}

void GLAPIENTRY onEnd(void*) {}

void GLAPIENTRY onCombine(double position[3], void* neighbours[4], float weights[4], void** out,
                          void* data) {
    *out = (*static_cast<Run*>(data)->combine)(position, neighbours, weights);
}

void GLAPIENTRY onError(GLenum code, void* data) {
    auto* run = static_cast<Run*>(data);
    if (!run->error) run->error = code;
}

// With an edge-flag callback the tessellator hands out separate triangles
// only (no fans or strips).
void GLAPIENTRY onEdgeFlag(GLboolean, void*) {}

} // namespace

bool tessellate(const TessPolygon& polygon, const TessCombine& combine, bool separateTriangles,
                const double* normal, std::vector<void*>& triangles, GLenum* error) {
    triangles.clear();
    Run run{&triangles, &combine, GL_TRIANGLES, {}, 0};
    GLUtesselator* t = gluNewTess();
    using Fn = _GLUfuncptr;
    gluTessCallback(t, GLU_TESS_BEGIN_DATA, reinterpret_cast<Fn>(onBegin));
    gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<Fn>(onVertex));
    gluTessCallback(t, GLU_TESS_END_DATA, reinterpret_cast<Fn>(onEnd));
    gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<Fn>(onCombine));
    gluTessCallback(t, GLU_TESS_ERROR_DATA, reinterpret_cast<Fn>(onError));
    if (separateTriangles)
        gluTessCallback(t, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Fn>(onEdgeFlag));
    gluTessProperty(t, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    if (normal) gluTessNormal(t, normal[0], normal[1], normal[2]);
    polygon(t, &run);
    gluDeleteTess(t);
    if (error) *error = run.error;
    return run.error == 0;
}

} // namespace zktoolkit
