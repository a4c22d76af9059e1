// gles3 sends consecutive draws that share their state as one ES draw: a
// texture bound and bound back between them (as an image's scoped binding
// does) keeps the batch, and every primitive still samples the texture that
// was bound when it was drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/BackendContext.h"
#include "zgl/gles3.h"
#include "zgl/zgl.h"

namespace {

constexpr int kQuads = 16, kSize = 8, kWidth = kQuads * kSize, kHeight = kSize;

// A 1x1 texture of one colour, sampled nearest.
unsigned solid(uint8_t r, uint8_t g, uint8_t b) {
    unsigned name = 0;
    zgl::genTextures(1, &name);
    zgl::bindTexture(zgl::TEXTURE_2D, name);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::NEAREST);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::NEAREST);
    const uint8_t texel[4] = {r, g, b, 255};
    zgl::texImage2D(zgl::TEXTURE_2D, 0, zgl::RGBA, 1, 1, 0, zgl::RGBA, zgl::UNSIGNED_BYTE, texel);
    zgl::bindTexture(zgl::TEXTURE_2D, 0);
    return name;
}

void quad(int i) {
    const float x = (float)(i * kSize);
    zgl::begin(zgl::QUADS);
    zgl::texCoord2f(0, 0), zgl::vertex2f(x, 0);
    zgl::texCoord2f(1, 0), zgl::vertex2f(x + kSize, 0);
    zgl::texCoord2f(1, 1), zgl::vertex2f(x + kSize, kSize);
    zgl::texCoord2f(0, 1), zgl::vertex2f(x, kSize);
    zgl::end();
}

// The RGB bytes at the middle of quad i.
const uint8_t* middleOf(const std::vector<uint8_t>& rgb, int i) {
    return &rgb[((size_t)(kSize / 2) * kWidth + (size_t)(i * kSize + kSize / 2)) * 3];
}

struct Case {
    const char* name;
    // The texture quad i is drawn with (0 red, 1 green), and how it is bound.
    int (*texture)(int i);
    bool bindBack;   // bound back to 0 after the quad, as a scoped binding does
    bool detour;     // the other texture bound, then this one again, before the quad
    unsigned long draws;
};

const Case kCases[] = {
    {"one texture, bound and bound back round each quad", [](int) { return 0; }, true, false, 1},
    {"one texture, another bound and this one again before each", [](int) { return 0; }, false, true, 1},
    {"two textures in turn", [](int i) { return i % 2; }, false, false, kQuads},
    {"two textures in turn, each bound back", [](int i) { return i % 2; }, true, false, kQuads},
    {"eight of one, eight of the other", [](int i) { return i / 8; }, true, false, 2},
};

TEST(BackendBatch, DrawsShareOneEsDrawWhileTheirTextureStays) {
    for (const Case& c : kCases) {
        unsigned long draws = 0;
        std::vector<uint8_t> rgb = drawnBy(zgl::Renderer::gles3, [&] {
            const unsigned names[2] = {solid(255, 0, 0), solid(0, 255, 0)};
            zgl::enable(zgl::TEXTURE_2D);
            zgl::color4f(1, 1, 1, 1);
            zgl::flushBatch();
            const unsigned long before = zgl::gles3::drawsIssued();
            for (int i = 0; i < kQuads; i++) {
                const unsigned name = names[c.texture(i)];
                if (c.detour) zgl::bindTexture(zgl::TEXTURE_2D, names[1 - c.texture(i)]);
                zgl::bindTexture(zgl::TEXTURE_2D, name);
                quad(i);
                if (c.bindBack) zgl::bindTexture(zgl::TEXTURE_2D, 0);
            }
            zgl::flushBatch();
            draws = zgl::gles3::drawsIssued() - before;
        }, kWidth, kHeight);
        EXPECT_EQ(draws, c.draws) << c.name;
        for (int i = 0; i < kQuads; i++) {
            const uint8_t* p = middleOf(rgb, i);
            const bool green = c.texture(i) == 1;
            EXPECT_EQ(p[0], green ? 0 : 255) << c.name << ", quad " << i;
            EXPECT_EQ(p[1], green ? 255 : 0) << c.name << ", quad " << i;
        }
    }
}

// A texture filled while a batch with another is pending, and one deleted
// after its draws were batched: the batch draws with what it was given.
TEST(BackendBatch, TextureWorkBetweenBatchedDrawsLeavesThemTheirTexture) {
    std::vector<uint8_t> rgb = drawnBy(zgl::Renderer::gles3, [&] {
        const unsigned red = solid(255, 0, 0);
        zgl::enable(zgl::TEXTURE_2D);
        zgl::color4f(1, 1, 1, 1);
        zgl::bindTexture(zgl::TEXTURE_2D, red);
        quad(0);
        // Made and filled with the red quad still in the batch.
        const unsigned green = solid(0, 255, 0);
        zgl::bindTexture(zgl::TEXTURE_2D, green);
        quad(1);
        zgl::bindTexture(zgl::TEXTURE_2D, red);
        quad(2);
        zgl::deleteTextures(1, &red);
        zgl::bindTexture(zgl::TEXTURE_2D, green);
        quad(3);
    }, kWidth, kHeight);
    const int expectGreen[4] = {0, 1, 0, 1};
    for (int i = 0; i < 4; i++) {
        const uint8_t* p = middleOf(rgb, i);
        EXPECT_EQ(p[0], expectGreen[i] ? 0 : 255) << "quad " << i;
        EXPECT_EQ(p[1], expectGreen[i] ? 255 : 0) << "quad " << i;
    }
}

} // namespace
