// The tessellation wrapper: vertices are recorded into preallocated slots and
// replayed through a fresh GLU tessellator at ZKTessEnd, whose callbacks draw
// (or compile) the triangles with immediate-mode GL.
#include "draw/tess.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace zktoolkit {

double** tesscache = nullptr;
int tessBase = 0;
int tessPtr = 0;
int tessmax = 0;
GLUtesselator* tobj = nullptr;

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

void ZKTessFeed(GLUtesselator* t, void* data) {
    gluTessBeginPolygon(t, data);
    gluTessBeginContour(t);
    int end = tessBase + tessPtr;
    for (int i = tessBase; i < end; i++) {
        double* slot = tesscache[i];
        if (slot == kContourMarker) {
            gluTessEndContour(t);
            gluTessBeginContour(t);
        } else {
            gluTessVertex(t, slot, slot);
        }
    }
    gluTessEndContour(t);
    gluTessEndPolygon(t);
}

void ZKTessEnd() {
    tobj = gluNewTess();
    _tessBind();
    if (tesscache) ZKTessFeed(tobj, nullptr);
    gluDeleteTess(tobj);
    tobj = nullptr;
    glFlush();
}

void _tessBind() {
    using Fn = _GLUfuncptr;
    gluTessCallback(tobj, GLU_TESS_BEGIN, reinterpret_cast<Fn>(ZKTess_beginCallback));
    gluTessCallback(tobj, GLU_TESS_END, reinterpret_cast<Fn>(ZKTess_endCallback));
    gluTessCallback(tobj, GLU_TESS_VERTEX, reinterpret_cast<Fn>(ZKTess_vertexCallback));
    gluTessCallback(tobj, GLU_TESS_COMBINE, reinterpret_cast<Fn>(ZKTess_combineCallback));
    gluTessCallback(tobj, GLU_TESS_ERROR, reinterpret_cast<Fn>(ZKTess_errorCallback));
}

void ZKTess_beginCallback(GLenum type) {
    glBegin(type);
}

void ZKTess_endCallback() {
    glEnd();
}

void ZKTess_vertexCallback(void* data) {
    const double* r = static_cast<const double*>(data);
    glColor3dv(r + R);
    glVertex3dv(r + X);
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

void ZKTess_errorCallback(GLenum code) {
    fprintf(stderr, "Tessellation Error: %s\n", (const char*)gluErrorString(code));
    std::exit(1);
}

} // namespace zktoolkit
