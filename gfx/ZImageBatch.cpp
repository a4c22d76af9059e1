#include "gfx/ZImageBatch.h"

#include "gfx/ZImage.h"

ZImageBatch::ZImageBatch(ZImage& image) : image(image) {}

void ZImageBatch::add(float x, float y) {
    add(x, y, (float)image.getNextHighestGLTexSize());
}

void ZImageBatch::add(float x, float y, float side) {
    quads.addQuad(x, y, x + side, y + side, 0, 0, 1, 1);
}

void ZImageBatch::clear() {
    quads.clear();
}

void ZImageBatch::draw() const {
    if (image.displayList) quads.draw(image.texture);
}
