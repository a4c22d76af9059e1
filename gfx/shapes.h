/// \file
/// Shapes drawn in the current colour through the current matrix, filled or
/// as outlines of a given line width (in units; centred on the outline). All
/// are triangles, untextured whatever the caller's texturing; the GL state is
/// left as it was. Angles are in radians (like ZPoint), a positive angle
/// turning +x towards +y, clockwise on the screen. A segment count of 0 or
/// less picks one from the size; a count given is held to at most
/// kMaxSegments, 1024 (a rounded rectangle's corner to 256), as is a regular
/// polygon's number of sides. The vertices come from geom/shapegeometry.h.
/// Consecutive shapes are drawn as one draw, each in its own colour
/// (zgl::drawShapeTriangles), the pixels those of one draw a shape.
///
/// Each shape comes twice: drawX (and drawXOutline) in GL's current colour,
/// as set by ZColor::glColor() or zgl::color4f, and a styled call named
/// after the shape alone (circle, rect, ...) that fills in the current fill
/// colour and then outlines in the current stroke colour and weight of
/// gfx/ZStyle.h, leaving GL's current colour as it was.
#pragma once

#include <vector>

#include "geom/ZPoint.h"

namespace zktoolkit {

/// \addtogroup shapes
/// @{

/// A circle centred on (cx, cy).
void drawCircle(float cx, float cy, float r, int segments = 0);
/// The outline of that circle, lineWidth wide.
void drawCircleOutline(float cx, float cy, float r, float lineWidth = 1, int segments = 0);
/// An ellipse centred on (cx, cy) with radii rx along x and ry along y.
void drawEllipse(float cx, float cy, float rx, float ry, int segments = 0);
/// The outline of that ellipse, lineWidth wide.
void drawEllipseOutline(float cx, float cy, float rx, float ry, float lineWidth = 1,
                        int segments = 0);
/// The part of that ellipse from angle start to stop: filled as a pie slice
/// from the centre, outlined as the open curve alone.
void drawArc(float cx, float cy, float rx, float ry, float start, float stop, int segments = 0);
/// The open curve of that arc, lineWidth wide.
void drawArcOutline(float cx, float cy, float rx, float ry, float start, float stop,
                    float lineWidth = 1, int segments = 0);
/// A regular polygon centred on (cx, cy), corners at distance r, the first
/// at angle rotation (0: straight right of the centre; -pi/2: straight up).
void drawRegularPolygon(float cx, float cy, float r, int sides, float rotation = 0);
/// The outline of that polygon, lineWidth wide.
void drawRegularPolygonOutline(float cx, float cy, float r, int sides, float rotation = 0,
                               float lineWidth = 1);
/// Any polygon through the points in order, concave or crossing itself
/// (filled by the odd winding rule: a star's middle stays empty). One whose
/// edges cross so often that filling it would take more than about a second
/// (crossings times points over kMaxPolygonCrossingWork, 1e8: see
/// polygonWithinCost) is not drawn, and the first such polygon of a
/// program says so in one line on standard error.
void drawPolygon(const std::vector<ZPoint>& points);
/// The closed outline of that polygon, lineWidth wide.
void drawPolygonOutline(const std::vector<ZPoint>& points, float lineWidth = 1);
/// A straight line from a to b, width units wide, with flat ends at a and b.
void drawLine(ZPoint a, ZPoint b, float width = 1);
/// A line through the points, mitred at the corners; closed joins the last
/// point back to the first.
void drawPolyline(const std::vector<ZPoint>& points, float width = 1, bool closed = false);
/// A rectangle with its top-left corner at (x, y), w wide and h high.
void drawRect(float x, float y, float w, float h);
/// The outline of that rectangle, lineWidth wide.
void drawRectOutline(float x, float y, float w, float h, float lineWidth = 1);
/// That rectangle with its corners rounded to radius (at most half the
/// shorter side), each corner of segmentsPerCorner segments.
void drawRoundedRect(float x, float y, float w, float h, float radius, int segmentsPerCorner = 0);
/// The outline of that rounded rectangle, lineWidth wide.
void drawRoundedRectOutline(float x, float y, float w, float h, float radius, float lineWidth = 1,
                            int segmentsPerCorner = 0);
/// Triangles as shapegeometry.h makes them (every three points one), drawn
/// like the shapes above: what every call here ends in.
void drawTriangles(const std::vector<ZPoint>& triangles);

// The styled shapes: the fill (if any) first, the stroke (if any) over it,
// centred on the outline. Their sizes and angles are those of the drawX
// calls of the same shape above.

/// A circle of radius r centred on (cx, cy), filled and outlined.
void circle(float cx, float cy, float r, int segments = 0);
/// An ellipse with radii rx and ry centred on (cx, cy), filled and outlined.
void ellipse(float cx, float cy, float rx, float ry, int segments = 0);
/// The part of that ellipse from angle start to stop: a pie slice filled,
/// the curve alone stroked.
void arc(float cx, float cy, float rx, float ry, float start, float stop, int segments = 0);
/// A regular polygon as drawRegularPolygon, filled and outlined.
void regularPolygon(float cx, float cy, float r, int sides, float rotation = 0);
/// A polygon as drawPolygon, filled and outlined (closed).
void polygon(const std::vector<ZPoint>& points);
/// A rectangle with its top-left corner at (x, y), filled and outlined.
void rect(float x, float y, float w, float h);
/// A rectangle with rounded corners as drawRoundedRect, filled and outlined.
void roundedRect(float x, float y, float w, float h, float radius, int segmentsPerCorner = 0);
/// A straight line from a to b in the stroke (nothing without a stroke).
void line(ZPoint a, ZPoint b);
/// A straight line from (x1, y1) to (x2, y2) in the stroke.
void line(float x1, float y1, float x2, float y2);
/// A line through the points in the stroke, mitred at the corners; closed
/// joins the last point back to the first.
void polyline(const std::vector<ZPoint>& points, bool closed = false);

/// @}

} // namespace zktoolkit
