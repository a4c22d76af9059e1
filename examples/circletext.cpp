// circletext: a phrase laid along a circle, glyph by glyph: each at the
// pen's place on the circle, upright along the tangent, the pen moving on by
// the glyph's advance (an arc of that length). The circle turns; the left
// and right arrows turn it the other way.
#include "zk.h"

#include <cmath>
#include <string>

using namespace zktoolkit;

const char* const kPhrase = "round and round the words go, ";
float direction = 1;

void zktoolkit::setup() {
    zgl::clearColor(0.08f, 0.06f, 0.1f, 1);
}

void zktoolkit::loop() {
    ZelkFont* font = getFont();
    float scale = font->scaleForEm(30), radius = std::fmin(width(), height()) * 0.35f;
    float angle = direction * (float)elapsed() * 0.5f; // radians, clockwise on the screen
    for (const char* c = kPhrase; *c; c++) {
        float x = width() / 2 + radius * std::cos(angle),
              y = height() / 2 + radius * std::sin(angle);
        ZColor::fromHSB(std::fmod(angle / 6.2832f + 10, 1.0f), 0.5f, 1).glColor();
        zgl::pushMatrix();
        zgl::translatef(x, y, 0);
        zgl::rotatef((angle + 1.5708f) * 57.2958f, 0, 0, 1); // the glyph's up points out
        font->drawText(std::string(1, *c).c_str(), 0, 0, scale);
        zgl::popMatrix();
        angle += font->glyphAdvance(*c, scale) / radius;
    }
}

void zktoolkit::zktoolkit_keyDown(int key, int special) {
    if (special && key == kKeyLeft) direction = -1;
    if (special && key == kKeyRight) direction = 1;
}

int main(int argc, char** argv) {
    return run(argc, argv);
}
