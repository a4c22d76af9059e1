/*
 * Thin forwarding layer over GLU's tessellator: each function passes its arguments straight to one
 * GLU call, and all state lives in the Tessellator object.
 */
#include "zgl/tessellator.h"

#include <GL/glu.h>

namespace zgl {

Tessellator* newTess() { return gluNewTess(); }
void deleteTess(Tessellator* t) { gluDeleteTess(t); }
void tessCallback(Tessellator* t, Enum which, TessCallback fn) {
    // GLU casts the pointer back to the signature which implies, so a mismatched function compiles
    // here but is undefined behaviour when called.
    gluTessCallback(t, which, reinterpret_cast<_GLUfuncptr>(fn));
}
void tessProperty(Tessellator* t, Enum which, double value) { gluTessProperty(t, which, value); }
void tessNormal(Tessellator* t, double x, double y, double z) { gluTessNormal(t, x, y, z); }
void tessBeginPolygon(Tessellator* t, void* data) { gluTessBeginPolygon(t, data); }
void tessBeginContour(Tessellator* t) { gluTessBeginContour(t); }
// GLU keeps the data pointer, not what it points to, so that must outlive tessEndPolygon.
void tessVertex(Tessellator* t, double* position, void* data) { gluTessVertex(t, position, data); }
void tessEndContour(Tessellator* t) { gluTessEndContour(t); }
void tessEndPolygon(Tessellator* t) { gluTessEndPolygon(t); }
const char* tessErrorString(Enum code) {
    return reinterpret_cast<const char*>(gluErrorString(code));
}

} // namespace zgl
