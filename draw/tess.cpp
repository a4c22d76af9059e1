// The tessellation wrapper: vertices are recorded into preallocated slots and
// replayed through a fresh GLU tessellator at ZKTessEnd, whose callbacks draw
// (or compile) the triangles with immediate-mode GL.
#include "draw/tess.h"

#include "zgl/zgl.h"
#include "zgl/tessellator.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace zktoolkit {

double** tesscache = nullptr;
int tessBase = 0;
int tessPtr = 0;
int tessmax = 0;
zgl::Tessellator* tobj = nullptr;

namespace {

// A slot holding this value ends one contour and starts the next.
double* const kContourMarker = reinterpret_cast<double*>(std::uintptr_t(1));

enum { X, Y, Z, R, G, B, A, kRecordDoubles };

// Every slot's own record. A contour marker stored in a slot replaces the
// slot's pointer, so the record is kept here to be put back when the slot is
// used for a vertex again.
double** records = nullptr;

// The next free slot's record; the capacity check has passed.
double* takeRecord() {
    int i = tessBase + tessPtr++;
    tesscache[i] = records[i];
    return tesscache[i];
}

} // namespace

void ZKTessAllocate(int slots) {
    if (tesscache || slots < 1) return;
    records = new double*[slots];
    tesscache = new double*[slots];
    for (int i = 0; i < slots; i++)
        tesscache[i] = records[i] = new double[kRecordDoubles]{0, 0, 0, 0, 1, 1, 1};
    tessmax = slots - 1;
}

void ZKTessBegin() {
    ZKTessAllocate();
    tessPtr = 0;
}

void doTessErrorCheck() {
    // A vertex recorded before any ZKTessBegin still finds a cache.
    ZKTessAllocate();
    if (tessPtr + tessBase > tessmax) {
        printf("error:not enough memory allocated to ZKTess");
        std::exit(1);
    }
}

void ZKTessVertex(float x, float y, float z) {
    doTessErrorCheck();
    double* r = takeRecord();
    r[X] = x;
    r[Y] = y;
    r[Z] = z;
    r[R] = 0.0;
}

void ZKTessNewContour() {
    doTessErrorCheck();
    tesscache[tessBase + tessPtr++] = kContourMarker;
}

void ZKTessFeed(zgl::Tessellator* t, void* data) {
    zgl::tessBeginPolygon(t, data);
    zgl::tessBeginContour(t);
    int end = tessBase + tessPtr;
    for (int i = tessBase; i < end; i++) {
        double* slot = tesscache[i];
        if (slot == kContourMarker) {
            zgl::tessEndContour(t);
            zgl::tessBeginContour(t);
        } else {
            zgl::tessVertex(t, slot, slot);
        }
    }
    zgl::tessEndContour(t);
    zgl::tessEndPolygon(t);
}

void ZKTessEnd() {
    tobj = zgl::newTess();
    _tessBind();
    if (tesscache) ZKTessFeed(tobj, nullptr);
    zgl::deleteTess(tobj);
    tobj = nullptr;
    zgl::flush();
}

void _tessBind() {
    using Fn = zgl::TessCallback;
    zgl::tessCallback(tobj, zgl::TESS_BEGIN, reinterpret_cast<Fn>(ZKTess_beginCallback));
    zgl::tessCallback(tobj, zgl::TESS_END, reinterpret_cast<Fn>(ZKTess_endCallback));
    zgl::tessCallback(tobj, zgl::TESS_VERTEX, reinterpret_cast<Fn>(ZKTess_vertexCallback));
    zgl::tessCallback(tobj, zgl::TESS_COMBINE, reinterpret_cast<Fn>(ZKTess_combineCallback));
    zgl::tessCallback(tobj, zgl::TESS_ERROR, reinterpret_cast<Fn>(ZKTess_errorCallback));
}

void ZKTess_beginCallback(zgl::Enum type) {
    zgl::begin(type);
}

void ZKTess_endCallback() {
    zgl::end();
}

void ZKTess_vertexCallback(void* data) {
    const double* r = static_cast<const double*>(data);
    zgl::color3dv(r + R);
    zgl::vertex3dv(r + X);
}

void ZKTess_combineCallback(double* position, double** neighbours, float* weights, double** out) {
    doTessErrorCheck();
    double* r = takeRecord();
    r[X] = position[0];
    r[Y] = position[1];
    r[Z] = position[2];
    for (int k = R; k <= A; k++) {
        double sum[4] = {0, 0, 0, 0};
        for (int n = 0; n < 4; n++)
            if (neighbours[n]) sum[n] = (double)weights[n] * neighbours[n][k];
        r[k] = sum[3] + (sum[0] + sum[1] + sum[2]);
    }
    *out = r;
}

void ZKTess_errorCallback(zgl::Enum code) {
    fprintf(stderr, "Tessellation Error: %s\n", (const char*)zgl::tessErrorString(code));
    std::exit(1);
}

} // namespace zktoolkit
