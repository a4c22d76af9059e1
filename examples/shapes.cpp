// shapes: filled and outlined shapes in HSB and hex colours, moved by noise
// and easing (gfx/shapes.h, ZColor, ZNoise, geom/easing.h, geom/maths.h).
//
// On the left, ridges of seeded noise: each is a concave polygon filled in
// the background colour (through the tessellator), so it hides the ridges
// behind it, then outlined as a thick line. On the right, arcs that open and
// close with an easing curve, circles on an orbit whose sizes follow the
// noise, and a star whose size springs with an elastic curve. Below, six
// easing curves, each with a dot running along it. Everything follows the
// frame count and a fixed noise seed, so every run draws the same frames.
//
//   ./shapes                                          in a window (Esc quits)
//   ./shapes --frames out --count 90 --size 480x300   headless, out/000001.png ...
#include <cmath>
#include <vector>

#include "zk.h"

using namespace zktoolkit;

namespace {

const float kPi = 3.14159265f;
const ZColor kBackground = ZColor::fromHex("#10131f");
const ZColor kPanel = ZColor::fromHex("#1c2236");

struct Curve {
    float (*ease)(float);
    float hue;
};
const Curve kCurves[] = {{easeInOutQuad, 0.95f}, {easeInOutCubic, 0.05f}, {easeInOutSine, 0.12f},
                         {easeInOutExpo, 0.45f}, {easeOutElastic, 0.55f}, {easeInOutBack, 0.72f}};

float seconds() {
    return ticks() * 0.03f; // one frame every 30 ms
}

// Noise ridges across [x0, x1], the back ones higher up.
void ridges(float x0, float x1, float top, float bottom) {
    const int lines = 12, steps = 90;
    for (int i = 0; i < lines; i++) {
        float base = map((float)i, 0, lines - 1, top, bottom);
        std::vector<ZPoint> ridge;
        for (int k = 0; k <= steps; k++) {
            float u = k / (float)steps, x = lerp(x0, x1, u);
            float envelope = std::pow(std::sin(u * kPi), 3.0f); // calm at both ends
            float n = noise(u * 6, i * 0.5f, seconds() * 0.4f) * 0.5f + 0.5f;
            ridge.push_back(ZPoint(x, base - envelope * n * (bottom - top) * 0.45f));
        }
        std::vector<ZPoint> area = ridge;
        area.push_back(ZPoint(x1, base + 2));
        area.push_back(ZPoint(x0, base + 2));
        kBackground.glColor();
        drawPolygon(area);
        ZColor::fromHSB(0.5f + i * 0.025f, 0.55f, 1, 0.9f).glColor();
        drawPolyline(ridge, 1.6f);
    }
}

// Arcs, an orbit of circles and a springing star round (cx, cy).
void orbit(float cx, float cy, float r) {
    float t = seconds();
    for (int k = 0; k < 3; k++) {
        float phase = std::fmod(t * 0.35f + k * 0.2f, 2.0f);
        float open = easeInOutCubic(phase < 1 ? phase : 2 - phase); // there and back
        float start = t * (0.6f + 0.3f * k);
        ZColor::fromHSB(0.08f + 0.07f * k, 0.8f, 1, 0.85f).glColor();
        drawArcOutline(cx, cy, r * (0.62f + 0.16f * k), r * (0.62f + 0.16f * k), start,
                       start + kPi * (0.4f + 1.4f * open), 3);
    }
    float rx = r * 1.2f, ry = r * 1.0f;
    ZColor(1).withAlpha(0.25f).glColor();
    drawEllipseOutline(cx, cy, rx, ry, 1);
    for (int k = 0; k < 10; k++) { // circles and hexagons in turn
        float a = 2 * kPi * k / 10 + t * 0.3f, x = cx + rx * std::cos(a), y = cy + ry * std::sin(a);
        float size = map(noise(k * 1.7f, t * 0.8f), -1, 1, 2, r * 0.16f);
        ZColor::fromHSB(k / 10.0f, 0.6f, 1, 0.9f).glColor();
        if (k % 2)
            drawRegularPolygon(x, y, size * 1.2f, 6, t);
        else
            drawCircle(x, y, size);
    }
    float spring = easeOutElastic(std::fmod(t * 0.5f, 1.0f));
    float outer = r * (0.3f + 0.15f * spring), inner = outer * 0.45f;
    std::vector<ZPoint> star;
    for (int k = 0; k < 10; k++) {
        float a = -kPi / 2 + k * kPi / 5 + t * 0.2f;
        float rr = k % 2 ? inner : outer;
        star.push_back(ZPoint(cx + rr * std::cos(a), cy + rr * std::sin(a)));
    }
    ZColor::fromHex("#ffb347").glColor();
    drawPolygon(star);
    ZColor::fromHex("#fff4e0c0").glColor();
    drawPolygonOutline(star, 1.5f);
}

// One easing curve in a panel, with a dot at the progress of time.
void easingPanel(const Curve& c, float x, float y, float w, float h, float p) {
    kPanel.glColor();
    drawRoundedRect(x, y, w, h, h * 0.12f);
    ZColor line = ZColor::fromHSB(c.hue, 0.65f, 1);
    line.withAlpha(0.5f).glColor();
    drawRoundedRectOutline(x, y, w, h, h * 0.12f, 1);
    float px = x + w * 0.12f, pw = w * 0.76f, py = y + h * 0.78f, ph = h * 0.56f;
    std::vector<ZPoint> curve;
    for (int k = 0; k <= 40; k++)
        curve.push_back(ZPoint(px + pw * k / 40, py - ph * c.ease(k / 40.0f)));
    line.glColor();
    drawPolyline(curve, 1.5f);
    ZColor(1).withAlpha(0.3f).glColor();
    drawLine(ZPoint(px + pw * p, y + h * 0.1f), ZPoint(px + pw * p, y + h * 0.9f), 1);
    ZColor(1).glColor();
    drawCircle(px + pw * p, py - ph * c.ease(p), std::fmax(2.0f, h * 0.05f));
}

} // namespace

void zktoolkit::setup() {
    noiseSeed(7);
}

void zktoolkit::loop() {
    float w = (float)width(), h = (float)height();
    kBackground.glColor();
    drawRect(0, 0, w, h);
    ridges(w * 0.04f, w * 0.58f, h * 0.2f, h * 0.6f);
    orbit(w * 0.8f, h * 0.34f, h * 0.22f);
    const int n = sizeof kCurves / sizeof kCurves[0];
    float margin = w * 0.04f, gap = w * 0.015f, pw = (w - 2 * margin - (n - 1) * gap) / n;
    float p = clamp(std::fmod(seconds() * 0.4f, 1.25f), 0, 1); // a pause at the end
    for (int k = 0; k < n; k++)
        easingPanel(kCurves[k], margin + k * (pw + gap), h * 0.7f, pw, h * 0.24f, p);
}

int main(int argc, char** argv) {
    return zktoolkit::run(argc, argv); // a 960x600 window, F11 goes full screen
}
