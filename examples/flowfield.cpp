// flowfield: 600 particles ride a field of noise and leave fading trails
// (frames keep the previous picture); the mouse, once seen, pushes them aside.
#include "zk.h"

#include <cmath>
#include <vector>

using namespace zktoolkit;

std::vector<ZPoint> particles;

ZPoint anywhere() { return ZPoint(randomFloat() * width(), randomFloat() * height()); }

void zktoolkit::setup() {
    zgl::clearColor(0.04f, 0.05f, 0.08f, 1);
    for (int i = 0; i < 600; i++) particles.push_back(anywhere());
}

void zktoolkit::loop() {
    noStroke();
    fill(0.04f, 0.05f, 0.08f, 0.05f); // fades the trails
    rect(0, 0, width(), height());
    strokeWeight(1.5f);
    for (ZPoint& p : particles) {
        float angle = noise(p.x * 0.003f, p.y * 0.003f, elapsed() * 0.2f) * 6.2832f;
        ZPoint step = ZPoint(std::cos(angle), std::sin(angle)) * 2;
        if (mouseSeen() && p.distanceFrom(mouse()) < 80) step += (p - mouse()) * 0.05f;
        stroke(ZColor::fromHSB(0.55f + 0.1f * std::sin(angle), 0.6f, 1, 0.6f));
        ZPoint from = p;
        p += step;
        line(from.x, from.y, p.x, p.y);
        if (p.x < 0 || p.x > width() || p.y < 0 || p.y > height()) p = anywhere();
    }
}

int main(int argc, char** argv) {
    RunSettings settings;
    settings.keepPreviousFrame = true;
    return run(argc, argv, settings);
}
