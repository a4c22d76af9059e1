// Every shape is a triangle list drawn by drawTriangles, the one place that
// hands shapes to the drawing core, in GL's current colour or the one a
// ZScopedShapeColor gives.
#include "gfx/shapes.h"

#include "zgl/zgl.h"

#include <cstdio>

#include "draw/messages.h"
#include "geom/shapegeometry.h"
#include "gfx/ZScopedShapeColor.h"

namespace zktoolkit {

// drawTriangles passes the address of the first x and lets the point array be read as one flat run
// of floats, so a member added to ZPoint, or padding, would shift every coordinate after the first
// point.
static_assert(sizeof(ZPoint) == 3 * sizeof(float), "ZPoint is handed to GL as 3 floats");

void drawTriangles(const std::vector<ZPoint>& triangles) {
    // An empty list must stop here, since triangles[0] below needs an element. The count is
    // rounded down to whole triangles: 8 points give 8 / 3 * 3 = 6, and the last two are left out.
    if (triangles.size() < 3) return;
    // Untextured whatever the caller's texturing and arrays; consecutive
    // shapes are gathered into one draw.
    zgl::drawShapeTriangles(&triangles[0].x, (int)(triangles.size() / 3 * 3),
                            ZScopedShapeColor::current());
}

void drawCircle(float cx, float cy, float r, int segments) {
    drawEllipse(cx, cy, r, r, segments);
}

void drawCircleOutline(float cx, float cy, float r, float lineWidth, int segments) {
    drawEllipseOutline(cx, cy, r, r, lineWidth, segments);
}

void drawEllipse(float cx, float cy, float rx, float ry, int segments) {
    drawTriangles(convexTriangles(ellipsePoints(cx, cy, rx, ry, segments)));
}

// The final true joins the last point back to the first; without it the ring would be stroked as
// an open curve, as drawArcOutline does on purpose.
void drawEllipseOutline(float cx, float cy, float rx, float ry, float lineWidth, int segments) {
    drawTriangles(strokeTriangles(ellipsePoints(cx, cy, rx, ry, segments), lineWidth, true));
}

void drawArc(float cx, float cy, float rx, float ry, float start, float stop, int segments) {
    drawTriangles(pieTriangles(ZPoint(cx, cy), arcPoints(cx, cy, rx, ry, start, stop, segments)));
}

void drawArcOutline(float cx, float cy, float rx, float ry, float start, float stop,
                    float lineWidth, int segments) {
    drawTriangles(strokeTriangles(arcPoints(cx, cy, rx, ry, start, stop, segments), lineWidth));
}

void drawRegularPolygon(float cx, float cy, float r, int sides, float rotation) {
    drawTriangles(convexTriangles(regularPolygonPoints(cx, cy, r, sides, rotation)));
}

void drawRegularPolygonOutline(float cx, float cy, float r, int sides, float rotation,
                               float lineWidth) {
    drawTriangles(
        strokeTriangles(regularPolygonPoints(cx, cy, r, sides, rotation), lineWidth, true));
}

// The points may be concave or cross themselves, so this goes through polygonTriangles and not the
// convexTriangles that the other fills of closed shapes use.
void drawPolygon(const std::vector<ZPoint>& points) {
    std::vector<ZPoint> triangles = polygonTriangles(points);
    static bool costReported = false; // once a program: a sketch draws it every frame
    long crossings = 0;
    // An empty result alone doesn't show that cost was the reason, so polygonWithinCost is asked
    // as well. It comes last so that it runs only for a polygon without triangles, and no more
    // once the message is out.
    if (triangles.empty() && !costReported && !polygonWithinCost({points}, &crossings)) {
        // The message says "more than", hence crossings - 1: a count of 50001 prints as more than
        // 50000, the most that 2000 points may have under a limit of 1e8.
        std::fprintf(stderr,
                     "%s: a polygon of %zu points crossing itself more than %ld times is not "
                     "drawn (its crossings times its points may be at most %.0f)\n",
                     programName(), points.size(), crossings - 1, kMaxPolygonCrossingWork);
        costReported = true;
    }
    drawTriangles(triangles);
}

void drawPolygonOutline(const std::vector<ZPoint>& points, float lineWidth) {
    drawTriangles(strokeTriangles(points, lineWidth, true));
}

void drawLine(ZPoint a, ZPoint b, float width) {
    drawTriangles(strokeTriangles({a, b}, width));
}

void drawPolyline(const std::vector<ZPoint>& points, float width, bool closed) {
    drawTriangles(strokeTriangles(points, width, closed));
}

void drawRect(float x, float y, float w, float h) {
    drawTriangles(convexTriangles(rectPoints(x, y, w, h)));
}

// The stroke straddles the edge: a 100 by 50 rectangle with lineWidth 4 covers 104 by 54 outside
// and leaves 96 by 46 open.
void drawRectOutline(float x, float y, float w, float h, float lineWidth) {
    drawTriangles(strokeTriangles(rectPoints(x, y, w, h), lineWidth, true));
}

void drawRoundedRect(float x, float y, float w, float h, float radius, int segmentsPerCorner) {
    drawTriangles(convexTriangles(roundedRectPoints(x, y, w, h, radius, segmentsPerCorner)));
}

// lineWidth comes before segmentsPerCorner, so a sixth argument of 8 sets the width, not the
// segments as in drawRoundedRect.
void drawRoundedRectOutline(float x, float y, float w, float h, float radius, float lineWidth,
                            int segmentsPerCorner) {
    drawTriangles(
        strokeTriangles(roundedRectPoints(x, y, w, h, radius, segmentsPerCorner), lineWidth, true));
}

} // namespace zktoolkit
