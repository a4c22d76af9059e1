// transforms: moving, turning and sizing in radians, shapes filled and
// outlined in one call, and blend modes (gfx/transforms.h, gfx/ZStyle.h,
// draw/ZBlend.h, draw/ZScopedBlend.h, all in zk.h).
//
// On the left, a pinwheel: each blade is one rectangle, turned into place
// by push(), rotate() and pop(), filled in its hue and outlined in white.
// In the middle, a spiral of squares, each the last one turned and shrunk,
// outlined only. On the right, three lights of red, green and blue added
// where they overlap (white in the middle), and below them three inks of
// cyan, magenta and yellow multiplied on a white card (black in the middle).
//
//   ./transforms                                          in a window (Esc quits)
//   ./transforms --frames out --count 60 --size 480x300   headless, out/000001.png ...
#include "zk.h"

#include <cmath>

using namespace zktoolkit;

namespace {

const float kPi = 3.14159265f;

float seconds() {
    return ticks() * 0.03f; // one frame every 30 ms
}

void pinwheel(float cx, float cy, float r) {
    const int blades = 12;
    push();
    translate(cx, cy);
    rotate(seconds() * 0.5f);
    stroke(1, 0.85f);
    strokeWeight(2);
    for (int k = 0; k < blades; k++) {
        push();
        rotate(2 * kPi * k / blades);
        fill(ZColor::fromHSB((float)k / blades, 0.7f, 1));
        roundedRect(r * 0.2f, -r * 0.08f, r * 0.8f, r * 0.16f, r * 0.06f);
        pop();
    }
    fill(0.1f);
    circle(0, 0, r * 0.14f);
    pop();
}

void spiral(float cx, float cy, float size) {
    ZScopedTransform kept; // popped however the scope ends
    translate(cx, cy);
    noFill();
    strokeWeight(1.5f);
    for (int k = 0; k < 24; k++) {
        stroke(ZColor::fromHSB(0.55f + k * 0.01f, 0.5f, 1, 0.9f));
        rect(-size / 2, -size / 2, size, size);
        rotate(0.12f + 0.04f * std::sin(seconds()));
        scale(0.9f);
    }
}

// Three discs round (cx, cy), each in its colour, in the blend mode given.
void threeDiscs(float cx, float cy, float r, ZBlend mode, const ZColor colours[3]) {
    ZScopedBlend blend(mode);
    noStroke();
    for (int k = 0; k < 3; k++) {
        float a = -kPi / 2 + 2 * kPi * k / 3 + seconds() * 0.3f;
        fill(colours[k]);
        circle(cx + r * 0.55f * std::cos(a), cy + r * 0.55f * std::sin(a), r);
    }
}

} // namespace

void zktoolkit::loop() {
    float w = (float)width(), h = (float)height();
    noStroke();
    fill(ZColor::fromHex("#10131f"));
    rect(0, 0, w, h);
    pinwheel(w * 0.19f, h * 0.5f, h * 0.3f);
    spiral(w * 0.5f, h * 0.5f, h * 0.48f);

    const ZColor lights[3] = {ZColor(1, 0, 0), ZColor(0, 1, 0), ZColor(0, 0, 1)};
    threeDiscs(w * 0.82f, h * 0.27f, h * 0.13f, ZBlend::Add, lights);
    noStroke();
    fill(1);
    roundedRect(w * 0.68f, h * 0.53f, w * 0.28f, h * 0.42f, 12);
    const ZColor inks[3] = {ZColor(0, 1, 1), ZColor(1, 0, 1), ZColor(1, 1, 0)};
    threeDiscs(w * 0.82f, h * 0.74f, h * 0.13f, ZBlend::Multiply, inks);
}

int main(int argc, char** argv) {
    return zktoolkit::run(argc, argv); // a 960x600 window, F11 goes full screen
}
