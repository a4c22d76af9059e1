// circletext: a phrase laid along a turning circle, glyph by glyph: each
// upright along the tangent, the pen moving on by the glyph's advance; the
// left and right arrows turn it one way or the other.
#include "zk.h"

#include <cmath>
#include <string>

using namespace zktoolkit;

const char* const kPhrase = "round and round the words go, ";
float direction = 1;

void zktoolkit::setup() { zgl::clearColor(0.08f, 0.06f, 0.1f, 1); }

void zktoolkit::loop() {
    ZelkFont* font = getFont();
    float scale = font->scaleForEm(30), radius = std::fmin(width(), height()) * 0.35f;
    float angle = direction * (float)elapsed() * 0.5f; // radians, clockwise on the screen
    for (const char* c = kPhrase; *c; c++) {
        ZColor::fromHSB(std::fmod(angle / 6.2832f + 10, 1.0f), 0.5f, 1).glColor();
        ZScopedTransform place;
        translate(width() / 2 + radius * std::cos(angle), height() / 2 + radius * std::sin(angle));
        rotate(angle + 1.5708f); // the glyph's up points out
        font->drawText(std::string(1, *c).c_str(), 0, 0, scale);
        angle += font->glyphAdvance(*c, scale) / radius;
    }
}

void zktoolkit::zktoolkit_keyDown(int key, int special) {
    if (special && key == kKeyLeft) direction = -1;
    if (special && key == kKeyRight) direction = 1;
}

int main(int argc, char** argv) { return run(argc, argv); }
