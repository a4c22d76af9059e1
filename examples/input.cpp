// input: a brush driven by the mouse's buttons and wheel and by keys held
// down, painting into frames that keep the previous picture (RunSettings'
// keepPreviousFrame), so the trails need no stored history.
//
// The brush paints from where the mouse was at the last frame (pmouse()) to
// where it is: the left button in warm colours, the right in cool ones, the
// middle in both, no button in a thin grey. The wheel makes the brush larger
// or smaller (zktoolkit_mouseWheel); space held (isKeyDown) mirrors the
// brush into four. The panel at the bottom shows the buttons held
// (isMouseDown), the brush size and the keys. Until the mouse is used, an
// autopilot moves the brush on a curve and plays the buttons, the wheel and
// space, following the frame clock, so every run draws the same frames.
//
//   ./input                                          in a window (Esc quits)
//   ./input --frames out --count 150 --size 480x300  headless, out/000001.png ...
#include <algorithm>
#include <cmath>

#include "zk.h"

using namespace zktoolkit;

namespace {

const float kPi = 3.14159265f;
const ZColor kBackground = ZColor::fromHex("#0d1020");
const ZColor kPanel = ZColor::fromHex("#181c30");
const float kPanelHeight = 44;

bool userTookOver = false; // the mouse or a key was used: no more autopilot
float brushSize = 12;      // the wheel's
float hueTurn = 0;         // the colours turn as the brush moves

// The autopilot: a pointer on a curve, a button for each part of the run
// (left, right, middle, none), a step of the wheel now and then, space held
// in one part.
struct Pilot {
    float x, y;
    int button; // -1: none
    int wheel;  // a step of the wheel this frame: -1, 0 or 1
    bool space;
};

Pilot pilot(double t) {
    const float w = (float)width(), h = (float)height() - kPanelHeight;
    Pilot p;
    p.x = w / 2 + w * 0.38f * (float)std::sin(t * 1.3);
    p.y = h / 2 + h * 0.36f * (float)std::sin(t * 2.1 + 0.6);
    const int phase = (int)(t / 1.25) % 4;
    const int buttons[4] = {kMouseLeft, kMouseRight, kMouseMiddle, -1};
    p.button = buttons[phase];
    const int step = (int)std::floor(t * 4);
    const int stepBefore = (int)std::floor((t - deltaTime()) * 4);
    p.wheel = step != stepBefore ? (std::sin(t * 0.9) > 0 ? -1 : 1) : 0;
    p.space = std::fmod(t, 5.0) > 2.4;
    return p;
}

ZColor brushColor(int button, float u) {
    const float hue = hueTurn + u * 0.08f;
    switch (button) {
    case kMouseLeft: return ZColor::fromHSB(0.02f + std::fmod(hue, 0.12f), 0.85f, 1, 0.85f);
    case kMouseRight: return ZColor::fromHSB(0.52f + std::fmod(hue, 0.14f), 0.75f, 1, 0.85f);
    case kMouseMiddle: return ZColor::fromHSB(std::fmod(hue * 3, 1.0f), 0.6f, 1, 0.85f);
    default: return ZColor(0.6f, 0.62f, 0.7f, 0.35f);
    }
}

// One dab of the brush from a to b, mirrored into four when asked.
void dab(ZPoint a, ZPoint b, int button, bool mirrored) {
    const float w = (float)width(), h = (float)height() - kPanelHeight;
    const float size = button < 0 ? 1.5f : brushSize;
    const int copies = mirrored ? 4 : 1;
    for (int k = 0; k < copies; k++) {
        auto place = [&](ZPoint p) {
            if (k & 1) p.x = w - p.x;
            if (k & 2) p.y = h - p.y;
            return p;
        };
        ZPoint pa = place(a), pb = place(b);
        brushColor(button, (float)k / 4).glColor();
        drawLine(pa, pb, size);
        drawCircle(pb.x, pb.y, size / 2);
        if (button >= 0) {
            ZColor(1, 1, 1, 0.5f).glColor();
            drawCircle(pb.x, pb.y, size * 0.18f);
        }
    }
}

// The panel: three buttons of a mouse, lit while held, the wheel's brush
// size as a bar, and space.
void panel(bool left, bool middle, bool right, bool space) {
    const float w = (float)width(), top = (float)height() - kPanelHeight;
    kPanel.glColor();
    drawRect(0, top, w, kPanelHeight);
    const bool held[3] = {left, middle, right};
    const float hues[3] = {0.04f, 0.33f, 0.55f};
    for (int b = 0; b < 3; b++) {
        const float x = 14 + b * 26.0f, y = top + 9;
        (held[b] ? ZColor::fromHSB(hues[b], 0.8f, 1) : ZColor::fromHex("#2e3450")).glColor();
        drawRoundedRect(x, y, 22, 26, 6);
    }
    const float barX = 110, barW = std::max(40.0f, w - 250), barY = top + 17;
    ZColor::fromHex("#2e3450").glColor();
    drawRoundedRect(barX, barY, barW, 10, 5);
    ZColor::fromHex("#ffc857").glColor();
    drawRoundedRect(barX, barY, barW * map(brushSize, 2, 40, 0.05f, 1), 10, 5);
    (space ? ZColor::fromHex("#8be9fd") : ZColor::fromHex("#2e3450")).glColor();
    drawRoundedRect(w - 124, top + 12, 110, 20, 10);
}

} // namespace

void zktoolkit::setup() {
    zgl::clearColor(kBackground.r, kBackground.g, kBackground.b, 1); // the first frame's
}

void zktoolkit::loop() {
    const double t = elapsed();
    const float h = (float)height() - kPanelHeight;
    // The kept picture fades a little every frame: the trails.
    kBackground.withAlpha(0.035f).glColor();
    drawRect(0, 0, (float)width(), h);

    ZPoint from = pmouse(), to = mouse();
    int button = -1;
    bool mirrored = isKeyDown(' ');
    if (!userTookOver) {
        Pilot now = pilot(t), before = pilot(t - deltaTime());
        from = ZPoint(before.x, before.y);
        to = ZPoint(now.x, now.y);
        button = now.button;
        mirrored = now.space;
        if (now.wheel) zktoolkit_mouseWheel(0, now.wheel);
    } else {
        for (int b : {kMouseLeft, kMouseMiddle, kMouseRight})
            if (isMouseDown(b)) button = b;
    }
    hueTurn += 0.002f + to.distanceFrom(from) * 0.0004f;
    dab(from, to, button, mirrored);
    panel(button == kMouseLeft, button == kMouseMiddle, button == kMouseRight, mirrored);
}

// Each step of the wheel: away from the user a larger brush, towards a smaller.
void zktoolkit::zktoolkit_mouseWheel(int, int dy) {
    brushSize = clamp(brushSize * (dy < 0 ? 1.15f : 1 / 1.15f), 2.0f, 40.0f);
}

void zktoolkit::zktoolkit_mousePressed(int) {
    userTookOver = true;
}

void zktoolkit::zktoolkit_keyDown(int, int) {
    userTookOver = true;
}

int main(int argc, char** argv) {
    RunSettings settings;
    settings.keepPreviousFrame = true;
    return run(argc, argv, settings);
}
