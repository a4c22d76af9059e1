/*
 * Every placement becomes one quad of four vertices in a shared buffer, while a list of runs marks
 * where plain squares and placed quads alternate. Colours are kept per vertex only once a tint has
 * been given, so an untinted batch carries none. Drawing walks the runs in order, choosing the
 * texture for each and resolving unset colours at that moment.
 */
#include "gfx/ZImageBatch.h"

#include "zgl/zgl.h"

#include <algorithm>

#include "gfx/ZImage.h"
#include "gfx/ZImageQuad.h"

ZImageBatch::ZImageBatch(ZImage& image) : image(image) {}

void ZImageBatch::add(float x, float y) {
    // textureSide() is evaluated first, so when it throws, the batch is unchanged.
    add(x, y, (float)image.textureSide());
}

void ZImageBatch::add(float x, float y, float side) {
    continueRun(false);
    quads.addQuad(x, y, x + side, y + side, 0, 0, 1, 1);
    if (!tints.empty()) tints.resize(quads.vertices() * 4, -1);
}

void ZImageBatch::addAt(float x, float y, float w, float h, float angle, float anchorX,
                        float anchorY) {
    addPart(ZRect(0, 0, (float)image.columns(), (float)image.rows()), x, y, w, h, angle, anchorX,
            anchorY);
}

void ZImageBatch::addAt(float x, float y, float w, float h, float angle, float anchorX,
                        float anchorY, const ZColor& tint) {
    addPart(ZRect(0, 0, (float)image.columns(), (float)image.rows()), x, y, w, h, angle, anchorX,
            anchorY, tint);
}

void ZImageBatch::addPart(const ZRect& source, float x, float y, float w, float h, float angle,
                          float anchorX, float anchorY) {
    addPlaced(source, x, y, w, h, angle, anchorX, anchorY, nullptr);
}

void ZImageBatch::addPart(const ZRect& source, float x, float y, float w, float h, float angle,
                          float anchorX, float anchorY, const ZColor& tint) {
    const float rgba[4] = {tint.r, tint.g, tint.b, tint.a};
    addPlaced(source, x, y, w, h, angle, anchorX, anchorY, rgba);
}

void ZImageBatch::addPlaced(const ZRect& source, float x, float y, float w, float h, float angle,
                            float anchorX, float anchorY, const float* tint) {
    // Must come before addQuad: a new run takes the present vertex count as its first vertex.
    continueRun(true);
    // An image without a texture has no texture side; draw() draws nothing then.
    int side = image.displayList ? image.textureSide() : 1;
    ZImageQuad q = placeImageQuad(side, (float)image.columns(), (float)image.rows(), source, x, y,
                                  w, h, angle, anchorX, anchorY);
    // A source wholly outside the image still adds its four coinciding corners, so size() counts
    // it.
    quads.addQuad(q.corners, q.texCoords);
    if (!tint && tints.empty()) return;
    // The new quad's own four vertices are left out and appended below. If the third placement is
    // the first tinted one, 12 vertices give (12 - 4) * 4 = 32 filler floats, then 16 more make
    // 48.
    tints.resize((quads.vertices() - 4) * 4, -1); // earlier placements: the current colour
    for (int i = 0; i < 4; i++) {
        if (tint)
            tints.insert(tints.end(), tint, tint + 4);
        else
            tints.insert(tints.end(), {-1.0f, 0.0f, 0.0f, 0.0f});
    }
}

void ZImageBatch::continueRun(bool placed) {
    if (runs.empty() || runs.back().placed != placed) runs.push_back({placed, quads.vertices()});
}

void ZImageBatch::clear() {
    quads.clear();
    runs.clear();
    tints.clear();
}

void ZImageBatch::draw() const {
    if (!image.displayList || runs.empty()) return;
    // Only squares in the current colour: the batch as it always drew.
    if (runs.size() == 1 && !runs[0].placed && tints.empty()) {
        quads.draw(image.texture);
        return;
    }
    const float* rgba = nullptr;
    if (!tints.empty()) {
        float current[4];
        zgl::getFloatv(zgl::CURRENT_COLOR, current);
        // Filling in a copy keeps the negative markers in tints, so a later draw() picks up the
        // colour current then.
        colors = tints;
        for (size_t i = 0; i < colors.size(); i += 4)
            if (colors[i] < 0) std::copy(current, current + 4, &colors[i]);
        rgba = colors.data();
    }
    for (size_t r = 0; r < runs.size(); r++) {
        size_t first = runs[r].firstVertex;
        // With runs starting at 0 and 8 and 20 vertices in all, the ranges are 0 to 8 and 8 to 20.
        size_t end = r + 1 < runs.size() ? runs[r + 1].firstVertex : quads.vertices();
        unsigned int texture = runs[r].placed ? image.placementTexture() : image.texture;
        quads.drawQuads(texture, first, end - first, rgba);
    }
}
