/// \file
/// Small drawing and numeric utilities: random numbers, Bezier sampling,
/// distances, polar conversion and a few fixed GL drawing sequences.
#pragma once

#include "geom/ZPoint.h"

float randomFloat(); ///< rand() / 2^31, in [0, 1] (exactly 1 is possible)
/// Seeds the generator behind randomFloat, rndLerp, rndScale and rndPt
/// (srand): the same seed, the same numbers. The painter seeds with 2.
void randomSeed(unsigned int seed);
/// A random float between a and b.
float rndLerp(float a, float b);
float rndScale(float s); ///< in [-s/2, s/2]
/// A point whose coordinates are each rndScale(s).
ZPoint rndPt(float s);

/// One line segment from a to b in the current colour.
void line(ZPoint a, ZPoint b);
/// Samples the cubic Bezier curve P0..P3 at count points into xs, ys, zs.
void interpolateBezier(float p0x, float p0y, float p0z, float p1x, float p1y, float p1z, float p2x,
                       float p2y, float p2z, float p3x, float p3y, float p3z, int count, float* xs,
                       float* ys, float* zs);
/// Draws that curve through count samples as a line strip.
void bezier(ZPoint p0, ZPoint p1, ZPoint p2, ZPoint p3, int count);

namespace zktoolkit {
/// The absolute value of v.
float absf(float v);
}

/// The distance between two points of the plane.
float getDist(float x1, float y1, float x2, float y2);
/// out[0] the radius, out[1] the angle of (x, y).
void rect2polar(double x, double y, double* out);
/// out[0] x, out[1] y of the polar point (r, angle).
void polar2rect(double r, double angle, double* out);
/// A rounded rectangle's outline drawn with primitive mode, count vertices a corner.
void roundedRect(int mode, float left, float top, float right, float bottom, float radius,
                 int count);
/// The textured square from (0, 0) to (1, 1), texture corners on its corners.
void drawUnitSquare();
/// The same with its texture coordinates inset a little.
void drawUnitSquareSlightlySmaller();
/// Turns lighting on.
void lights();
/// Turns lighting off.
void nolights();
