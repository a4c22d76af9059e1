// colours: colour and numbers (ZColor::fromHSB and fromHex, lerp, map,
// clamp, ZNoise, randomSeed).
//
// On the left, a colour wheel: hue runs round it, saturation outwards,
// brightness breathes with the frame count. In the middle, a field of
// squares whose colour is two hex colours mixed by seeded noise that
// drifts. On the right, dots placed by the toolkit's random numbers, seeded
// again every frame so they stay put, sized by map and held by clamp.
// Below, a strip of colours lerped from one hex colour to another.
//
//   ./colours                                          in a window (Esc quits)
//   ./colours --frames out --count 60 --size 480x300   headless, out/000001.png ...
#include <cmath>

#include "zk.h"

using namespace zktoolkit;

namespace {

const float kTurn = 6.2831853f;
const ZColor kDeep = ZColor::fromHex("#1b1f3b");
const ZColor kWarm = ZColor::fromHex("#ff8800");

// Rings of slices: hue by angle, saturation by ring.
void wheel(float cx, float cy, float r, float brightness) {
    const int slices = 36, rings = 5;
    for (int ring = rings; ring >= 1; ring--)
        for (int s = 0; s < slices; s++) {
            float hue = s / (float)slices;
            ZColor::fromHSB(hue, ring / (float)rings, brightness).glColor();
            drawArc(cx, cy, r * ring / rings, r * ring / rings, hue * kTurn,
                    (s + 1) / (float)slices * kTurn);
        }
}

// Squares from deep to warm by noise.
void field(float x, float y, float w, float h, float t) {
    ZNoise grain(11);
    const int cols = 16, rows = 12;
    float cw = w / cols, ch = h / rows;
    for (int i = 0; i < cols; i++)
        for (int j = 0; j < rows; j++) {
            float n = grain.at(i * 0.23f, j * 0.23f, t * 0.03f); // in [-1, 1]
            lerp(kDeep, kWarm, clamp(map(n, -0.4f, 0.4f, 0, 1), 0, 1)).glColor();
            drawRect(x + i * cw, y + j * ch, cw - 1, ch - 1);
        }
}

// The same 40 dots in every frame: the generator is seeded first.
void dots(float x, float y, float w, float h) {
    randomSeed(5);
    for (int k = 0; k < 40; k++) {
        float px = x + randomFloat() * w, py = y + randomFloat() * h;
        float size = clamp(map(py, y, y + h, 1, 11), 3, 8); // 3 to 8, larger lower down
        ZColor::fromHSB(0.55f + 0.25f * randomFloat(), 0.6f, 1, 0.85f).glColor();
        drawCircle(px, py, size);
    }
}

} // namespace

void zktoolkit::loop() {
    float w = (float)width(), h = (float)height(), t = (float)ticks();
    ZColor::fromHex("#0e1020").glColor();
    drawRect(0, 0, w, h);
    wheel(w * 0.19f, h * 0.4f, h * 0.27f, 0.75f + 0.25f * std::sin(t * 0.1f));
    field(w * 0.38f, h * 0.1f, w * 0.3f, h * 0.6f, t);
    dots(w * 0.73f, h * 0.1f, w * 0.24f, h * 0.6f);
    const int steps = 24;
    for (int k = 0; k < steps; k++) {
        lerp(ZColor::fromHex("#3a7bd5"), ZColor::fromHex("#f9d423"), k / (steps - 1.0f)).glColor();
        drawRoundedRect(w * 0.04f + k * w * 0.92f / steps, h * 0.8f, w * 0.92f / steps - 2,
                        h * 0.12f, 4);
    }
}

int main(int argc, char** argv) {
    return zktoolkit::run(argc, argv); // a 960x600 window, F11 goes full screen
}
