// ZImageBatch against ZImage::draw() placed by the matrix: the same squares
// sampled the same way, for many placements of one image.
#include <gtest/gtest.h>

#include "zgl/zgl.h"
#include <Magick++.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gfx/ZImage.h"
#include "gfx/ZImageBatch.h"
#include "tests/support/GLFixture.h"
#include "tests/support/PictureDiff.h"
#include "tests/support/TempDir.h"

namespace {

const uint8_t kBackground[3] = {0, 0, 0};

struct Placement {
    float x, y, side; // side 0: the texture side
};

class ZImageBatchTest : public GLTest {
  protected:
    static void SetUpTestSuite() { Magick::InitializeMagick(nullptr); }

    // A w x h image with a soft round blot, transparent outside it.
    static void loadBlot(ZImage& image, int w, int h) {
        Magick::Image blot(Magick::Geometry(w, h), Magick::Color(0, 0, 0, MaxRGB));
        blot.matte(true);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
                double cover = std::fmax(0.0, 1 - 2.2 * std::sqrt(dx * dx + dy * dy));
                Magick::ColorRGB c(0.3 + 0.7 * x / w, 0.9 - 0.5 * y / h, 0.5);
                c.alpha(1 - cover);
                blot.pixelColor(x, y, c);
            }
        std::filesystem::path dir = makeTempDir("zimagebatch");
        std::string path = (dir / "blot.png").string();
        blot.write(path);
        image.load(path.c_str());
        std::filesystem::remove_all(dir);
    }

    static std::vector<Placement> scattered(int n, bool scaled) {
        std::vector<Placement> out;
        unsigned s = 17;
        auto next = [&] {
            s = s * 1664525u + 1013904223u;
            return (float)(s >> 8) / 16777216.0f;
        };
        for (int i = 0; i < n; i++)
            out.push_back(
                {next() * 1300 + 0.37f, next() * 800 - 20, scaled ? 8 + next() * 100 : 0});
        return out;
    }

    static std::vector<uint8_t> picture(const std::function<void()>& draw) {
        zgl::clearColor(0, 0, 0, 1);
        zgl::clear(zgl::COLOR_BUFFER_BIT);
        zgl::enable(zgl::TEXTURE_2D);
        zgl::enable(zgl::BLEND);
        zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
        zgl::color4f(1, 0.9f, 0.8f, 0.6f);
        inFrame(draw);
        return readRGB();
    }
};

// Measured on Mesa llvmpipe: corners computed on the CPU instead of in the
// matrix move a sample by float rounding, so up to 95 of some 600,000 drawn
// pixels differ by 1 or 2; a pixel centre on a square's edge could fall on
// the other side of it.
TEST_F(ZImageBatchTest, DrawsWhatDrawDrawsAtEachPlacement) {
    struct Case {
        int w, h, count;
        bool scaled;
    } cases[] = {{64, 64, 500, false}, {50, 30, 300, false}, {64, 64, 300, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", " << c.count
                                        << (c.scaled ? " scaled" : "") << " placements");
        ZImage image;
        loadBlot(image, c.w, c.h);
        float S = (float)image.getNextHighestGLTexSize();
        std::vector<Placement> places = scattered(c.count, c.scaled);
        std::vector<uint8_t> single = picture([&] {
            for (const Placement& p : places) {
                zgl::pushMatrix();
                zgl::translatef(p.x, p.y, 0);
                if (p.side) zgl::scalef(p.side / S, p.side / S, 1);
                image.draw();
                zgl::popMatrix();
            }
        });
        ZImageBatch batch(image);
        for (const Placement& p : places)
            if (p.side)
                batch.add(p.x, p.y, p.side);
            else
                batch.add(p.x, p.y);
        EXPECT_EQ(batch.size(), places.size());
        std::vector<uint8_t> batched = picture([&] { batch.draw(); });
        PictureDiff d = PictureDiff::between(single, batched, kBackground);
        SCOPED_TRACE(testing::Message() << d);
        EXPECT_GT(d.drawn, 10000u);
        EXPECT_LE(d.large, 4 + d.drawn / 1000);
        EXPECT_LE(d.pixels, d.drawn / 100);
    }
}

TEST_F(ZImageBatchTest, AnEmptyBatchOrAnImageWithoutTextureDrawsNothing) {
    ZImage image;
    loadBlot(image, 16, 16);
    ZImageBatch batch(image);
    std::vector<uint8_t> blank = picture([] {});
    EXPECT_EQ(picture([&] { batch.draw(); }), blank);
    batch.add(10, 10);
    EXPECT_NE(picture([&] { batch.draw(); }), blank);
    batch.clear();
    EXPECT_EQ(batch.size(), 0u);
    EXPECT_EQ(picture([&] { batch.draw(); }), blank);
    batch.add(10, 10);
    image.deleteGLResources();
    EXPECT_EQ(picture([&] { batch.draw(); }), blank);

    ZImage empty;
    ZImageBatch none(empty);
    EXPECT_THROW(none.add(0, 0), int); // no texture size, as draw() on it
}

} // namespace
