// The styled shapes: each is its drawX call in the fill colour and its
// outline call in the stroke colour and weight, GL's current colour left
// as it is.
#include "gfx/shapes.h"

#include "gfx/ZScopedShapeColor.h"
#include "gfx/ZStyle.h"

namespace zktoolkit {

namespace {

bool strokeDrawn(const ZStyle& s) {
    return s.stroked && s.weight > 0;
} // NaN: not drawn

// Runs fillPart in the fill colour and strokePart(weight) in the stroke
// colour, each only when the style has it.
template <class Fill, class Stroke> void styled(Fill fillPart, Stroke strokePart) {
    const ZStyle& s = currentStyle();
    if (!s.filled && !strokeDrawn(s)) return;
    if (s.filled) {
        ZScopedShapeColor fill(s.fillColor);
        fillPart();
    }
    if (strokeDrawn(s)) {
        ZScopedShapeColor stroke(s.strokeColor);
        strokePart(s.weight);
    }
}

template <class Stroke> void stroked(Stroke strokePart) {
    styled([] {}, strokePart);
}

} // namespace

void circle(float cx, float cy, float r, int segments) {
    ellipse(cx, cy, r, r, segments);
}

void ellipse(float cx, float cy, float rx, float ry, int segments) {
    styled([&] { drawEllipse(cx, cy, rx, ry, segments); },
           [&](float w) { drawEllipseOutline(cx, cy, rx, ry, w, segments); });
}

void arc(float cx, float cy, float rx, float ry, float start, float stop, int segments) {
    styled([&] { drawArc(cx, cy, rx, ry, start, stop, segments); },
           [&](float w) { drawArcOutline(cx, cy, rx, ry, start, stop, w, segments); });
}

void regularPolygon(float cx, float cy, float r, int sides, float rotation) {
    styled([&] { drawRegularPolygon(cx, cy, r, sides, rotation); },
           [&](float w) { drawRegularPolygonOutline(cx, cy, r, sides, rotation, w); });
}

void polygon(const std::vector<ZPoint>& points) {
    styled([&] { drawPolygon(points); }, [&](float w) { drawPolygonOutline(points, w); });
}

void rect(float x, float y, float w, float h) {
    styled([&] { drawRect(x, y, w, h); }, [&](float lw) { drawRectOutline(x, y, w, h, lw); });
}

void roundedRect(float x, float y, float w, float h, float radius, int segmentsPerCorner) {
    styled([&] { drawRoundedRect(x, y, w, h, radius, segmentsPerCorner); },
           [&](float lw) { drawRoundedRectOutline(x, y, w, h, radius, lw, segmentsPerCorner); });
}

void line(ZPoint a, ZPoint b) {
    stroked([&](float w) { drawLine(a, b, w); });
}

void line(float x1, float y1, float x2, float y2) {
    line(ZPoint(x1, y1), ZPoint(x2, y2));
}

void polyline(const std::vector<ZPoint>& points, bool closed) {
    stroked([&](float w) { drawPolyline(points, w, closed); });
}

} // namespace zktoolkit
