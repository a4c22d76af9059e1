/// \file
/// GLU's polygon tessellator, on the CPU and the same under every backend:
/// contours in, triangles out through callbacks. Its callbacks have GLU's
/// signatures, cast to TessCallback when they are registered.
#pragma once

#include "zgl/enums.h"

class GLUtesselator;

namespace zgl {

using Tessellator = ::GLUtesselator; ///< a polygon tessellator (GLUtesselator)
using TessCallback = void (*)();     ///< a callback, cast from its own signature

constexpr Enum TESS_BEGIN = 0x18704;           ///< GLU_TESS_BEGIN
constexpr Enum TESS_BEGIN_DATA = 0x1870A;      ///< GLU_TESS_BEGIN_DATA
constexpr Enum TESS_COMBINE = 0x18709;         ///< GLU_TESS_COMBINE
constexpr Enum TESS_COMBINE_DATA = 0x1870F;    ///< GLU_TESS_COMBINE_DATA
constexpr Enum TESS_COORD_TOO_LARGE = 0x1873B; ///< GLU_TESS_COORD_TOO_LARGE
constexpr Enum TESS_EDGE_FLAG_DATA = 0x1870E;  ///< GLU_TESS_EDGE_FLAG_DATA
constexpr Enum TESS_END = 0x18706;             ///< GLU_TESS_END
constexpr Enum TESS_END_DATA = 0x1870C;        ///< GLU_TESS_END_DATA
constexpr Enum TESS_ERROR = 0x18707;           ///< GLU_TESS_ERROR
constexpr Enum TESS_ERROR_DATA = 0x1870D;      ///< GLU_TESS_ERROR_DATA
constexpr Enum TESS_VERTEX = 0x18705;          ///< GLU_TESS_VERTEX
constexpr Enum TESS_VERTEX_DATA = 0x1870B;     ///< GLU_TESS_VERTEX_DATA
constexpr Enum TESS_WINDING_ODD = 0x18722;     ///< GLU_TESS_WINDING_ODD
constexpr Enum TESS_WINDING_RULE = 0x1872C;    ///< GLU_TESS_WINDING_RULE

/// A new tessellator, or null when there is no memory.
Tessellator* newTess();
/// Deletes a tessellator.
void deleteTess(Tessellator* t);
/// Registers one of the callbacks (TESS_BEGIN, TESS_VERTEX_DATA, ...).
void tessCallback(Tessellator* t, Enum which, TessCallback fn);
/// Sets a property (TESS_WINDING_RULE: TESS_WINDING_ODD, ...).
void tessProperty(Tessellator* t, Enum which, double value);
/// The polygon's plane normal (all zero: the tessellator finds it).
void tessNormal(Tessellator* t, double x, double y, double z);
/// Starts a polygon; data reaches the *_DATA callbacks.
void tessBeginPolygon(Tessellator* t, void* data);
/// Starts a contour of the polygon.
void tessBeginContour(Tessellator* t);
/// One vertex of the contour: its position and the data the vertex callback gets.
void tessVertex(Tessellator* t, double* position, void* data);
/// Ends the contour.
void tessEndContour(Tessellator* t);
/// Ends the polygon: the callbacks run now.
void tessEndPolygon(Tessellator* t);
/// GLU's text for an error code.
const char* tessErrorString(Enum code);

} // namespace zgl
