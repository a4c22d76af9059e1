/// \file
/// GLU's polygon tessellator run for its output alone: the caller's contours
/// in, triangles out as a list of the vertex data pointers the caller handed
/// in (or made where edges cross), nothing sent to GL.
#pragma once

#include "zgl/zgl.h"
#include "zgl/tessellator.h"

#include <functional>
#include <vector>

namespace zktoolkit {

/// Submits one polygon to t: zgl::tessBeginPolygon(t, polygonData), its
/// contours, zgl::tessEndPolygon(t).
using TessPolygon = std::function<void(zgl::Tessellator* t, void* polygonData)>;
/// Makes the vertex where edges cross or meet, from the position and up to
/// four neighbours' data (null where absent) with their weights; returns its
/// data pointer, which must stay valid until the triangles are used.
using TessCombine =
    std::function<void*(const double position[3], void* const neighbours[4], const float weights[4])>;

/// Tessellates the polygon with the odd winding rule into `triangles`
/// (cleared first), three data pointers a triangle. separateTriangles: the
/// tessellator is asked for separate triangles only; otherwise its fans and
/// strips are taken apart as GL draws them (a fan's triangle k is the first,
/// k + 1 and k + 2; a strip's odd triangles have their first two swapped),
/// in the order it hands them out. normal: the polygon's plane, or null for
/// the tessellator to find it. False, with GLU's error code in *error, when
/// the tessellator fails; the triangles are then incomplete.
bool tessellate(const TessPolygon& polygon, const TessCombine& combine, bool separateTriangles,
                const double* normal, std::vector<void*>& triangles, zgl::Enum* error = nullptr);

} // namespace zktoolkit
