// ribbons: ribbons and bands drawn from one generated curve (ZPath).
//
// A ZPath is a polyline that owns its points. Every frame this sketch puts
// 25 points on a slowly turning Lissajous figure, then draws copies of it:
// each copy is reshaped (smooth, melt, shrink, +=, eatPointsFromBothEnds)
// and drawn as a ribbon with stroke(), whose half-width follows the copy's
// widthMode, or as a lit band twisting into depth with extrudePsychedelic().
// Copies are cheap and the curve itself is never changed.
//
//   ./ribbons                                          in a window (Esc quits)
//   ./ribbons --frames out --count 90 --size 480x300   headless, out/000001.png ...
#include "zk.h"

#include <cmath>

namespace {

const int kCurvePoints = 25;

// The curve at frame `tick`, filling the middle of the window.
void makeCurve(ZPath& curve, int tick) {
    float w = (float)zktoolkit::width(), h = (float)zktoolkit::height();
    float phase = tick * 0.015f;
    for (int i = 0; i < kCurvePoints; i++) {
        float t = 6.2831853f * i / (kCurvePoints - 1);
        float x = w * (0.5f + 0.38f * std::sin(2 * t + phase));
        float y = h * (0.5f + 0.36f * std::sin(3 * t));
        curve.points.push_back(new ZPoint(x, y)); // the path owns it from now on
    }
}

// A wide, soft brush ribbon: widest where points lie close together.
void softRibbon(const ZPath& curve) {
    ZPath soft(&curve); // a deep copy of the points, default settings
    soft.smooth(3);     // 3 times: a midpoint between every two points, then melt
    soft.melt(0.5f);
    soft.widthMode = 2; // brush: half-width up to 50 * width, thinner where fast
    soft.width = 0.9f;
    ZColor(0.15f, 0.35f, 0.9f, 0.25f).glColor();
    soft.stroke(0, false);
}

// Thin ribbons, each pulled further towards the curve's centre and moved.
void thinRibbons(const ZPath& curve) {
    for (int k = 0; k < 3; k++) {
        ZPath thin(&curve);
        thin.smooth(2);
        thin.shrink(0.15f * k); // k * 15 per cent of the way to the centroid
        thin += ZPoint(6.0f * k, -4.0f * k);
        thin.widthMode = 0; // waist: wide at both ends, narrower in the middle
        thin.width = 0.04f;
        thin.weight = 0.5f;
        ZColor(1, 0.55f + 0.1f * k, 0.2f, 0.75f).glColor();
        thin.stroke(0, false);
    }
}

// The band: a lit strip crossing the curve at a radius that grows with its
// number of points. Its ends are eaten away and grow back with the frames.
void band(const ZPath& curve, int tick) {
    ZPath b(&curve);
    b.smooth(2);
    b.eatPointsFromBothEnds((int)(20 + 18 * std::sin(tick * 0.04f)));
    b.width = 0.5f;
    ZColor(0.9f, 0.3f, 0.6f, 0.9f).glColor(); // lighting shades this colour
    b.extrudePsychedelic();                   // switches lighting on and off again
}

} // namespace

void zktoolkit::setup() {
    zgl::clearColor(0.03f, 0.03f, 0.05f, 1);
}

void zktoolkit::loop() {
    ZPath curve;
    makeCurve(curve, ticks());
    softRibbon(curve);
    band(curve, ticks());
    thinRibbons(curve);
    zgl::color4f(1, 1, 1, 0.5f);
    curve.render(); // the curve itself, a line strip
}

int main(int argc, char** argv) {
    return zktoolkit::run(argc, argv); // a 960x600 window, F11 goes full screen
}
