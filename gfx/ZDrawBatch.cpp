/*
 * Gathers vertices in flat float arrays and lets GL read them in place with a single array draw.
 * Quads fill positions and texCoords, coloured vertices fill positions and colors. A batch must
 * hold one kind only, because draw picks the primitive and the arrays for the whole batch by
 * whether there is any colour.
 */
#include "gfx/ZDrawBatch.h"

#include "zgl/zgl.h"

#include "gfx/ZScopedDrawState.h"

void ZDrawBatch::addQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1,
                         float t1) {
    const float p[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
    const float t[8] = {s0, t0, s1, t0, s1, t1, s0, t1};
    positions.insert(positions.end(), p, p + 8);
    texCoords.insert(texCoords.end(), t, t + 8);
}

void ZDrawBatch::addQuad(const float corners[8], const float t[8]) {
    positions.insert(positions.end(), corners, corners + 8);
    texCoords.insert(texCoords.end(), t, t + 8);
}

void ZDrawBatch::addColoredVertex(float x, float y, const float* rgba) {
    positions.push_back(x);
    positions.push_back(y);
    colors.insert(colors.end(), rgba, rgba + 4);
}

void ZDrawBatch::clear() {
    positions.clear();
    texCoords.clear();
    colors.clear();
}

void ZDrawBatch::draw(unsigned int texture) const {
    if (positions.empty()) return;
    bool colored = !colors.empty();
    {
        ZScopedDrawState state;
        zgl::bindTexture(zgl::TEXTURE_2D, texture);
        zgl::enableClientState(zgl::VERTEX_ARRAY);
        zgl::vertexPointer(2, zgl::FLOAT, 0, positions.data());
        if (colored) {
            zgl::enableClientState(zgl::COLOR_ARRAY);
            zgl::colorPointer(4, zgl::FLOAT, 0, colors.data());
        } else {
            zgl::enableClientState(zgl::TEXTURE_COORD_ARRAY);
            zgl::texCoordPointer(2, zgl::FLOAT, 0, texCoords.data());
        }
        zgl::drawArrays(colored ? zgl::TRIANGLES : zgl::QUADS, 0, (int)vertices());
    }
    // Comes after the inner scope, once the colour array is no longer in use. The last four floats
    // are the last vertex's colour.
    if (colored) zgl::color4fv(&colors[colors.size() - 4]);
}

void ZDrawBatch::drawQuads(unsigned int texture, size_t first, size_t count,
                           const float* rgba) const {
    // first and count are in vertices, not quads: the second quad alone is first = 4, count = 4. A
    // range reaching past the batch draws nothing.
    if (count == 0 || first + count > vertices()) return;
    float current[4];
    if (rgba) zgl::getFloatv(zgl::CURRENT_COLOR, current);
    {
        ZScopedDrawState state;
        zgl::bindTexture(zgl::TEXTURE_2D, texture);
        zgl::enableClientState(zgl::VERTEX_ARRAY);
        // The pointers start at vertex 0 and drawArrays skips to first, so rgba too is indexed
        // from the start of the batch.
        zgl::vertexPointer(2, zgl::FLOAT, 0, positions.data());
        zgl::enableClientState(zgl::TEXTURE_COORD_ARRAY);
        zgl::texCoordPointer(2, zgl::FLOAT, 0, texCoords.data());
        if (rgba) {
            zgl::enableClientState(zgl::COLOR_ARRAY);
            zgl::colorPointer(4, zgl::FLOAT, 0, rgba);
        }
        zgl::drawArrays(zgl::QUADS, (int)first, (int)count);
    }
    // A colour array leaves the current colour undefined.
    if (rgba) zgl::color4fv(current);
}
