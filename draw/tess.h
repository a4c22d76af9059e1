/// \file
/// A recording layer in front of the GLU polygon tessellator.
#pragma once

#include "zgl/zgl.h"
#include "zgl/tessellator.h"

namespace zktoolkit {

extern double** tesscache; ///< slots: a 7-double record (x y z r g b a) or the contour marker
/// \cond internal
extern int tessBase;
extern int tessPtr;
extern int tessmax;
extern zgl::Tessellator* tobj;
/// \endcond

/// Slots of the cache made by ZKTessBegin: far more than the largest glyph of
/// the shipped fonts records in one polygon (under 500).
constexpr int kTessCacheSlots = 4096;

/// Makes the cache (slots records, tessmax = slots - 1) unless one exists.
/// New records hold red 0, green, blue and alpha 1.
void ZKTessAllocate(int slots = kTessCacheSlots);

/// Starts recording a polygon (makes the cache first if there is none).
void ZKTessBegin();
/// Records a vertex of the current contour.
void ZKTessVertex(float x, float y, float z);
/// Starts a further contour of the polygon (a hole, say).
void ZKTessNewContour();
/// Tessellates the recorded contours and draws the triangles.
void ZKTessEnd();
/// Hands the recorded contours to t as one polygon with `data` (for the
/// tessellator's _DATA callbacks): what ZKTessEnd draws, for a tessellator of
/// one's own. Needs the cache.
void ZKTessFeed(zgl::Tessellator* t, void* data);
/// \cond internal
// The tessellator's callbacks and its set-up.
void doTessErrorCheck();
void _tessBind();
void ZKTess_beginCallback(zgl::Enum type);
void ZKTess_endCallback();
void ZKTess_vertexCallback(void* data);
void ZKTess_combineCallback(double* position, double** neighbours, float* weights, double** out);
void ZKTess_errorCallback(zgl::Enum code);
/// \endcond

} // namespace zktoolkit
