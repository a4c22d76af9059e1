// collage: one tile, drawn in a grid, each copy tinted a colour of its own
// and rocking on its centre, under a caption in a dark box. The tile is made
// from bytes; a sketch of one's own would loadFile a picture instead.
#include "zk.h"

#include <cmath>
#include <vector>

using namespace zktoolkit;

ZImage tile;

void zktoolkit::setup() {
    zgl::clearColor(0.95f, 0.93f, 0.88f, 1);
    std::vector<unsigned char> rgb(64 * 64 * 3); // grey rings, tinted when drawn
    for (int i = 0; i < 64 * 64; i++) {
        float d = std::hypot(i % 64 - 31.5f, i / 64 - 31.5f);
        rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] =
            (unsigned char)(170 + 85 * std::cos(d * 0.5f));
    }
    tile.loadMemory(rgb.data(), 64, 64);
}

void zktoolkit::loop() {
    const float size = 80;
    randomSeed(7); // the same tints every frame
    for (float y = 0; y < height(); y += size)
        for (float x = 0; x < width(); x += size) {
            ZColor::fromHSB(randomFloat(), 0.5f, 1).glColor();
            float turn = 0.3f * std::sin((float)elapsed() * 2 + x * 0.02f + y * 0.01f);
            tile.drawAt(x + size / 2, y + size / 2, size - 8, size - 8, turn, 0.5f, 0.5f);
        }
    ZelkFont* font = getFont();
    const char* caption = "one tile, many tints";
    float scale = font->scaleForEm(24), x = 40, y = height() - 40.0f;
    ZRect box = font->textBounds(caption, x, y, scale);
    ZColor(0, 0, 0, 0.75f).glColor();
    drawRoundedRect(box.x1 - 14, box.y1 - 12, box.x2 - box.x1 + 28, box.y2 - box.y1 + 24, 8);
    ZColor(1, 1, 1).glColor();
    font->drawText(caption, x, y, scale);
}

int main(int argc, char** argv) {
    return run(argc, argv);
}
