// The tessellator's callbacks gather its primitives and take them apart into
// triangles as they arrive.
#include "geom/tessellation.h"

namespace zktoolkit {

namespace {

// The state shared by the callbacks during one tessellate call, reached through the polygon data
// pointer. onBegin resets the primitive, and onVertex adds to it and emits a triangle as soon as
// one is complete. out and combine point at the caller's objects and are not owned.
struct Run {
    std::vector<void*>* out;
    const TessCombine* combine;
    zgl::Enum type = zgl::TRIANGLES;
    std::vector<void*> primitive; // the vertices of the primitive so far
    zgl::Enum error = 0;

    // The triangle that the primitive's newest vertex completes, if any.
    void completeTriangle() {
        size_t n = primitive.size();
        if (type == zgl::TRIANGLES) {
            if (n % 3 == 0) out->insert(out->end(), primitive.end() - 3, primitive.end());
        } else if (n >= 3 && type == zgl::TRIANGLE_FAN) {
            out->insert(out->end(), {primitive[0], primitive[n - 2], primitive[n - 1]});
        } else if (n >= 3 && type == zgl::TRIANGLE_STRIP) {
            // Vertices 0, 1, 2 give the triangle 0, 1, 2; vertex 3 then gives 2, 1, 3. The swap
            // keeps both turning the same way.
            bool odd = (n - 3) % 2 == 1;
            out->insert(out->end(), {primitive[odd ? n - 2 : n - 3],
                                     primitive[odd ? n - 3 : n - 2], primitive[n - 1]});
        }
    }
};

void onBegin(zgl::Enum type, void* data) {
    auto* run = static_cast<Run*>(data);
    run->type = type;
    run->primitive.clear();
}

void onVertex(void* vertex, void* data) {
    auto* run = static_cast<Run*>(data);
    run->primitive.push_back(vertex);
    run->completeTriangle();
}

// Nothing is left to do at the end, as each triangle went out with its last vertex.
void onEnd(void*) {}

void onCombine(double position[3], void* neighbours[4], float weights[4], void** out,
                          void* data) {
    *out = (*static_cast<Run*>(data)->combine)(position, neighbours, weights);
}

void onError(zgl::Enum code, void* data) {
    auto* run = static_cast<Run*>(data);
    // Keeps the first error; later ones do not replace it.
    if (!run->error) run->error = code;
}

// With an edge-flag callback the tessellator hands out separate triangles
// only (no fans or strips).
void onEdgeFlag(zgl::Boolean, void*) {}

} // namespace

bool tessellate(const TessPolygon& polygon, const TessCombine& combine, bool separateTriangles,
                const double* normal, std::vector<void*>& triangles, zgl::Enum* error) {
    triangles.clear();
    Run run{&triangles, &combine, zgl::TRIANGLES, {}, 0};
    zgl::Tessellator* t = zgl::newTess();
    using Fn = zgl::TessCallback;
    // The _DATA forms of the callbacks also receive the polygon data pointer, which is how they
    // find run without any global state.
    zgl::tessCallback(t, zgl::TESS_BEGIN_DATA, reinterpret_cast<Fn>(onBegin));
    zgl::tessCallback(t, zgl::TESS_VERTEX_DATA, reinterpret_cast<Fn>(onVertex));
    zgl::tessCallback(t, zgl::TESS_END_DATA, reinterpret_cast<Fn>(onEnd));
    zgl::tessCallback(t, zgl::TESS_COMBINE_DATA, reinterpret_cast<Fn>(onCombine));
    zgl::tessCallback(t, zgl::TESS_ERROR_DATA, reinterpret_cast<Fn>(onError));
    if (separateTriangles)
        zgl::tessCallback(t, zgl::TESS_EDGE_FLAG_DATA, reinterpret_cast<Fn>(onEdgeFlag));
    zgl::tessProperty(t, zgl::TESS_WINDING_RULE, zgl::TESS_WINDING_ODD);
    if (normal) zgl::tessNormal(t, normal[0], normal[1], normal[2]);
    // Runs all the callbacks. The polygon function must pass its second argument on to
    // tessBeginPolygon, since each callback that uses its data casts it to Run.
    polygon(t, &run);
    // The triangles hold only the caller's own pointers, so they outlast the tessellator.
    zgl::deleteTess(t);
    if (error) *error = run.error;
    return run.error == 0;
}

} // namespace zktoolkit
