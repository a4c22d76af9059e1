/// \file
/// The vertices of the toolkit's shapes, computed without GL: outlines as
/// point lists and filled areas as triangle lists (every three points one
/// triangle), in the plane z = 0. Coordinates are frame pixels (y down) when
/// drawn in the frame. Angles are in radians, like ZPoint's; a positive angle
/// turns +x towards +y, which is clockwise on the screen. A segment count of
/// 0 or less asks for one chosen from the size (circleSegments); a count
/// given is held to at most kMaxSegments (a rounded rectangle's corner to a
/// quarter of it, kMaxSegments / 4), the most the chosen counts reach, so a
/// huge count costs no more than a huge circle.
#pragma once

#include <vector>

#include "geom/ZPoint.h"

namespace zktoolkit {

/// The most segments of a full turn, of an arc and of a regular polygon's
/// sides; a rounded rectangle's corner takes at most a quarter of it.
const int kMaxSegments = 1024;

/// Segments for a full turn of radius r: enough that no edge strays more than
/// a quarter pixel from the true curve, from 8 to kMaxSegments.
int circleSegments(float radius);

/// An ellipse centred on (cx, cy): `segments` points (3 to kMaxSegments) from angle
/// 0, the point (cx + rx, cy), round through +y.
std::vector<ZPoint> ellipsePoints(float cx, float cy, float rx, float ry, int segments = 0);
/// The arc of that ellipse from angle start to stop (either way round, at
/// most one turn): segments + 1 points, both ends included (segments at
/// most kMaxSegments).
std::vector<ZPoint> arcPoints(float cx, float cy, float rx, float ry, float start, float stop,
                              int segments = 0);
/// A regular polygon centred on (cx, cy) with its corners at distance r, the
/// first at angle `rotation`; none for fewer than 3 sides, kMaxSegments
/// corners for more.
std::vector<ZPoint> regularPolygonPoints(float cx, float cy, float r, int sides,
                                         float rotation = 0);
/// The rectangle with corner (x, y) and size w x h: its four corners.
std::vector<ZPoint> rectPoints(float x, float y, float w, float h);
/// That rectangle with corners rounded to `radius` (held to half the shorter
/// side): from the end of the top edge at the right, round clockwise on the
/// screen, each corner segments + 1 points (segments at most
/// kMaxSegments / 4); radius 0 gives the four corners.
std::vector<ZPoint> roundedRectPoints(float x, float y, float w, float h, float radius,
                                      int segmentsPerCorner = 0);

/// Triangles filling a convex outline (a fan from its first point).
std::vector<ZPoint> convexTriangles(const std::vector<ZPoint>& outline);
/// Triangles filling the pie slice between centre and an arc.
std::vector<ZPoint> pieTriangles(ZPoint centre, const std::vector<ZPoint>& arc);
/// Triangles filling any polygon, concave or crossing itself, by GLU's
/// tessellator with the odd winding rule (where the outline winds twice, as
/// in a five-pointed star's middle, is outside). Holes are further
/// contours. Nothing for fewer than three points, a non-finite coordinate,
/// or a polygon past polygonWithinCost.
std::vector<ZPoint> polygonTriangles(const std::vector<ZPoint>& outline);
/// The same for an outline and its holes, each a contour.
std::vector<ZPoint> polygonTriangles(const std::vector<std::vector<ZPoint>>& contours);

/// The most a polygon's edge crossings times its points may be. The
/// tessellator's time grows with that product (about 10 ns a unit on a
/// desktop core): a 3,000-point outline may cross itself 33,333 times, a
/// 100,000-point one 1,000 times, each filled within about a second; a
/// scribble of 3,000 points thrown anywhere crosses itself a million times
/// and would take minutes.
const double kMaxPolygonCrossingWork = 1e8;
/// Whether the contours' edges (each contour closed) cross each other at
/// most kMaxPolygonCrossingWork / points times; the count stops past that.
/// Edges that only touch, or lie along each other, are not counted.
/// *crossings: what was counted (past the bound, where it stopped).
bool polygonWithinCost(const std::vector<std::vector<ZPoint>>& contours,
                       long* crossings = nullptr);
/// Triangles covering a line `width` wide along the points, centred on them,
/// with mitred corners (cut back where a corner is sharper than about 30
/// degrees) and flat ends through the first and last point; closed joins the
/// last point to the first. Repeated points count once; nothing for fewer
/// than two points or a width that is not above 0.
std::vector<ZPoint> strokeTriangles(const std::vector<ZPoint>& points, float width,
                                    bool closed = false);

} // namespace zktoolkit
