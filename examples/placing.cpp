// placing: one PNG file drawn many ways (ZImage::drawAt, drawPart and a
// ZImageBatch of placements with angles and tints).
//
// At start-up the sketch paints a 300 x 200 postcard, writes it as
// postcard.png in the working directory and loads it back with loadFile,
// as a sketch would load its own picture (a missing or too large file
// ends the sketch with one line naming it). The postcard's sides are not
// powers of two; only its own pixels ever show. Then every frame:
//   - the whole postcard, centred (anchor 0.5, 0.5) and slowly turning;
//   - a ring of small copies, each turned to face outwards and tinted its
//     own colour, all in one batch;
//   - along the bottom, the postcard cut into tiles (drawPart) that part
//     and come together again.
//
//   ./placing                                          in a window (Esc quits)
//   ./placing --frames out --count 90 --size 480x300   headless, out/000001.png ...
#include "zk.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const int kW = 300, kH = 200;
const int kRing = 14;

ZImage* postcard = nullptr; // made in setup: its texture needs the GL context
ZImageBatch* ring = nullptr;

// A sunset over hills with a round sun: sky gradient, sun, two hill bands.
void writePostcard(const char* path) {
    ZPixels card(kW, kH);
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) {
            float t = y / (float)kH;
            float r = 0.95f - 0.3f * t, g = 0.35f + 0.35f * t, b = 0.45f + 0.2f * t;
            float sun = std::hypot(x - 200.0f, y - 95.0f);
            if (sun < 38) r = 1, g = 0.85f - sun * 0.004f, b = 0.4f;
            if (y > 130 + 18 * std::sin(x * 0.03f)) r = 0.35f, g = 0.2f, b = 0.45f;
            if (y > 160 + 10 * std::sin(x * 0.05f + 1)) r = 0.15f, g = 0.1f, b = 0.3f;
            uint8_t* p = card.at(x, y);
            p[0] = (uint8_t)(255 * r), p[1] = (uint8_t)(255 * g), p[2] = (uint8_t)(255 * b);
            p[3] = 255;
        }
    std::string reason;
    if (!zktoolkit::savePng(path, card, &reason))
        throw std::runtime_error(std::string("cannot write ") + path + ": " + reason);
}

} // namespace

void zktoolkit::setup() {
    zgl::clearColor(0.08f, 0.07f, 0.12f, 1);
    writePostcard("postcard.png");
    postcard = new ZImage();
    postcard->loadFile("postcard.png"); // throws ZImageError; run() reports it
    ring = new ZImageBatch(*postcard);
}

void zktoolkit::loop() {
    float w = (float)width(), h = (float)height();
    float cx = w / 2, cy = h * 0.37f;
    float t = ticks() / 30.0f; // seconds at 30 frames a second

    // The ring: one batch, each placement centred on its spot, turned to
    // face outwards and tinted by its place around the circle.
    ring->clear();
    float radius = h * 0.27f;
    for (int i = 0; i < kRing; i++) {
        float a = i * 6.2831853f / kRing + t * 0.3f;
        float hue = i / (float)kRing;
        ZColor tint(0.6f + 0.4f * std::cos(6.2831853f * hue),
                    0.6f + 0.4f * std::cos(6.2831853f * (hue - 0.33f)),
                    0.6f + 0.4f * std::cos(6.2831853f * (hue - 0.67f)), 0.9f);
        ring->addAt(cx + radius * std::cos(a), cy + radius * std::sin(a), h * 0.13f, h * 0.087f,
                    a + 1.5707963f, 0.5f, 0.5f, tint);
    }
    ring->draw();

    // The whole postcard in the middle, turning about its centre.
    zgl::color4f(1, 1, 1, 1);
    postcard->drawAt(cx, cy, h * 0.36f, h * 0.24f, 0.25f * std::sin(t), 0.5f, 0.5f);

    // Tiles of the postcard along the bottom: 6 x 2 parts that drift apart.
    const int cols = 6, rows = 2;
    float tileW = w * 0.6f / cols, tileH = tileW * kH / kW;
    float gap = 4 + 4 * std::sin(t * 1.5f);
    float left = cx - (cols * tileW + (cols - 1) * gap) / 2;
    float top = h - rows * (tileH + gap) - 6;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++) {
            ZRect part(c * kW / (float)cols, r * kH / (float)rows, (c + 1) * kW / (float)cols,
                       (r + 1) * kH / (float)rows);
            postcard->drawPart(part, left + c * (tileW + gap), top + r * (tileH + gap), tileW,
                               tileH);
        }
}

int main(int argc, char** argv) {
    return zktoolkit::run(argc, argv); // a 960x600 window, F11 goes full screen
}
