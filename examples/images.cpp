// images: images as textures, and reading back what has been drawn (ZImage,
// getScreenPixel).
//
// A ZImage is an image (RGBA pixels) that is also an OpenGL texture. This
// sketch makes three small images from bytes it computes at start-up (no
// files needed), draws them turning, and then reads the frame back: a row
// of probes sweeps up and down the picture, getScreenPixel returns the
// colour under each probe, and the strip along the bottom shows those
// colours. Read-back sees what this frame has drawn so far. A frieze of
// small tiles along the top is one image placed many times with a
// ZImageBatch: one draw for all of them instead of one per tile.
//
//   ./images                                          in a window (Esc quits)
//   ./images --frames out --count 60 --size 480x300   headless, out/000001.png ...
#include "zk.h"

#include <cmath>
#include <vector>

namespace {

const int kSide = 64; // a power of two: the texture is exactly the image
const int kProbes = 24;

std::vector<ZImage*> images;
ZImageBatch* frieze = nullptr; // placements of the rings image

// A kSide x kSide image whose pixel (x, y) gets the colour paint(x, y, rgb).
template <typename Paint> ZImage* makeImage(Paint paint) {
    std::vector<unsigned char> bytes(kSide * kSide * 3); // red, green, blue; rows top first
    for (int y = 0; y < kSide; y++)
        for (int x = 0; x < kSide; x++)
            paint(x, y, &bytes[(y * kSide + x) * 3]);
    ZImage* image = new ZImage();
    image->loadMemory(bytes.data(), kSide, kSide); // also builds the texture
    return image;
}

void checkerboard(int x, int y, unsigned char* rgb) {
    bool light = ((x / 8) + (y / 8)) % 2;
    rgb[0] = light ? 240 : 30, rgb[1] = light ? 200 : 40, rgb[2] = light ? 60 : 90;
}

void rings(int x, int y, unsigned char* rgb) {
    float d = std::hypot(x - kSide / 2.0f, y - kSide / 2.0f);
    float wave = 0.5f + 0.5f * std::cos(d * 0.6f);
    rgb[0] = (unsigned char)(40 + 200 * wave), rgb[1] = 60,
    rgb[2] = (unsigned char)(220 - 160 * wave);
}

void gradient(int x, int y, unsigned char* rgb) {
    rgb[0] = (unsigned char)(x * 4), rgb[1] = (unsigned char)(y * 4), rgb[2] = 160;
}

// Draws image centred at (x, y), side units wide, turned by angle degrees.
void drawTurned(ZImage* image, float x, float y, float side, float angle) {
    zgl::pushMatrix();
    zgl::translatef(x, y, 0);
    zgl::rotatef(angle, 0, 0, 1);
    float s = side / image->getNextHighestGLTexSize(); // draw() spans the texture's side
    zgl::scalef(s, s, 1);
    zgl::translatef(-kSide / 2.0f, -kSide / 2.0f, 0);
    image->draw();
    zgl::popMatrix();
}

// An untextured square of the current colour centred on (x, y).
void square(float x, float y, float side) {
    zgl::pushMatrix();
    zgl::translatef(x - side / 2, y - side / 2, 0);
    zgl::scalef(side, side, 1);
    drawUnitSquare(); // no texture is bound after a ZImage draws
    zgl::popMatrix();
}

} // namespace

void zktoolkit::setup() {
    zgl::clearColor(0.12f, 0.12f, 0.14f, 1);
    // Images that become textures need the GL context: make them here.
    images.push_back(makeImage(checkerboard));
    images.push_back(makeImage(rings));
    images.push_back(makeImage(gradient));
    frieze = new ZImageBatch(*images[1]);
}

void zktoolkit::loop() {
    float w = (float)width(), h = (float)height();
    float side = h * 0.45f;

    // The images, full colour: the texture's colours are multiplied by this.
    zgl::color4f(1, 1, 1, 1);
    // The frieze, sliding left: every tile added, then all drawn at once.
    float tile = h * 0.08f;
    frieze->clear();
    for (float x = -std::fmod(ticks() * 0.5f, tile); x < w; x += tile)
        frieze->add(x, 0, tile);
    frieze->draw();
    for (int i = 0; i < (int)images.size(); i++) {
        float x = w * (0.22f + 0.28f * i);
        drawTurned(images[i], x, h * 0.4f, side, ticks() * (1.5f - i) + 20 * i);
    }

    // Read back the colours under a row of probes before drawing over them.
    float probeY = h * (0.4f + 0.3f * std::sin(ticks() * 0.05f));
    std::vector<ZScreenColor> seen;
    for (int p = 0; p < kProbes; p++)
        seen.push_back(getScreenPixel((int)(w * (p + 0.5f) / kProbes), (int)probeY));

    // The probes, and the colours they found on a black strip along the bottom.
    float cell = w / kProbes;
    zgl::color4f(0, 0, 0, 1);
    zgl::pushMatrix();
    zgl::translatef(0, h - cell * 1.2f, 0);
    zgl::scalef(w, cell * 1.2f, 1);
    drawUnitSquare();
    zgl::popMatrix();
    for (int p = 0; p < kProbes; p++) {
        float x = cell * (p + 0.5f);
        zgl::color4f(1, 1, 1, 1);
        square(x, probeY, 3);
        zgl::color4f((float)seen[p].red(), (float)seen[p].green(), (float)seen[p].blue(), 1);
        square(x, h - cell * 0.6f, cell * 0.9f);
    }
}

int main(int argc, char** argv) {
    return zktoolkit::run(argc, argv); // a 960x600 window, F11 goes full screen
}
