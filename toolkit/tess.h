// A recording layer in front of the GLU polygon tessellator.
#pragma once

#include <GL/glu.h>

namespace zktoolkit {

extern double** tesscache; // slots: a 7-double record (x y z r g b a) or the contour marker
extern int tessBase;
extern int tessPtr;
extern int tessmax;
extern GLUtesselator* tobj;

void ZKTessBegin();
void ZKTessVertex(float x, float y, float z);
void ZKTessNewContour();
void ZKTessEnd();
void doTessErrorCheck();
void _tessBind();
void ZKTess_beginCallback(unsigned long type);
void ZKTess_endCallback();
void ZKTess_vertexCallback(void* data);
void ZKTess_combineCallback(double* position, double** neighbours, float* weights, double** out);
void ZKTess_errorCallback(unsigned long code);

} // namespace zktoolkit
