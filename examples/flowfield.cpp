// flowfield: 600 particles ride a field of noise and leave fading trails
// (frames keep the previous picture). The mouse, once it is over the window,
// pushes them aside; the up and down arrows zoom the field.
#include "zk.h"

#include <cmath>
#include <vector>

using namespace zktoolkit;

std::vector<ZPoint> particles;
float zoom = 0.003f; // the field's scale, set with the arrow keys

ZPoint anywhere() {
    return ZPoint(randomFloat() * width(), randomFloat() * height());
}

void zktoolkit::setup() {
    zgl::clearColor(0.04f, 0.05f, 0.08f, 1);
    randomSeed(3);
    for (int i = 0; i < 600; i++)
        particles.push_back(anywhere());
}

void zktoolkit::loop() {
    ZColor(0.04f, 0.05f, 0.08f, 0.05f).glColor(); // fades the trails
    drawRect(0, 0, width(), height());
    for (ZPoint& p : particles) {
        float angle = noise(p.x * zoom, p.y * zoom, elapsed() * 0.2f) * 6.2832f;
        ZPoint step = ZPoint(std::cos(angle), std::sin(angle)) * 2;
        if (mouseSeen() && p.distanceFrom(mouse()) < 80) step += (p - mouse()) * 0.05f;
        ZColor::fromHSB(0.55f + 0.1f * std::sin(angle), 0.6f, 1, 0.6f).glColor();
        drawLine(p, p + step, 1.5f);
        p += step;
        if (p.x < 0 || p.x > width() || p.y < 0 || p.y > height()) p = anywhere();
    }
}

void zktoolkit::zktoolkit_keyDown(int key, int special) {
    if (special && key == kKeyUp) zoom *= 1.25f;
    if (special && key == kKeyDown) zoom /= 1.25f;
}

int main(int argc, char** argv) {
    RunSettings settings;
    settings.keepPreviousFrame = true;
    return run(argc, argv, settings);
}
