/// \file
/// Small drawing and numeric utilities: random numbers, Bezier sampling,
/// distances, polar conversion and a few fixed GL drawing sequences.
#pragma once

#include "geom/ZPoint.h"

float randomFloat(); ///< rand() / 2^31, in [0, 1] (exactly 1 is possible)
/// Seeds the generator behind randomFloat, rndLerp, rndScale and rndPt
/// (srand): the same seed, the same numbers. The painter seeds with 2.
void randomSeed(unsigned int seed);
float rndLerp(float a, float b);
float rndScale(float s); ///< in [-s/2, s/2]
ZPoint rndPt(float s);

void line(ZPoint a, ZPoint b);
void interpolateBezier(float p0x, float p0y, float p0z, float p1x, float p1y, float p1z, float p2x,
                       float p2y, float p2z, float p3x, float p3y, float p3z, int count, float* xs,
                       float* ys, float* zs);
void bezier(ZPoint p0, ZPoint p1, ZPoint p2, ZPoint p3, int count);

namespace zktoolkit {
/// The absolute value of v.
float absf(float v);
}

float getDist(float x1, float y1, float x2, float y2);
void rect2polar(double x, double y, double* out);
void polar2rect(double r, double angle, double* out);
void roundedRect(int mode, float left, float top, float right, float bottom, float radius,
                 int count);
void drawUnitSquare();
void drawUnitSquareSlightlySmaller();
void lights();
void nolights();
