// Placed images (ZImage::drawAt, drawPart and their ZImageBatch placements)
// drawn into a pixel view and read back: the area each covers, which part
// of the image lands where, the tint, and that the fill texels of a texture
// whose image is not a power of two never show (they are opaque red, and
// none of the image's own pixels has any red).
#include <gtest/gtest.h>

#include "zgl/zgl.h"
#include <Magick++.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geom/ZColor.h"
#include "gfx/ZImage.h"
#include "gfx/ZImageBatch.h"
#include "gfx/ZImageError.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

namespace {

const int kW = 200, kH = 150;
const float kQuarterTurn = 1.5707963f;

// The image's quadrants, none with any red: top-left blue, top-right green,
// bottom-left cyan, bottom-right azure.
const std::vector<int> kBlue{0, 0, 255}, kGreen{0, 255, 0}, kCyan{0, 255, 255}, kAzure{0, 128, 255};

struct Box {
    int x0, y0, x1, y1; // pixels x0..x1-1, y0..y1-1 (y from the top); x1 == 0: none
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.x0 << ", " << b.x1 << ") x [" << b.y0 << ", " << b.y1 << ")";
}

class ZImagePlacement : public GLTest {
  protected:
    static void SetUpTestSuite() { Magick::InitializeMagick(nullptr); }

    void SetUp() override {
        GLTest::SetUp();
        useSize(kW, kH);
        usePixelView();
        // 30 x 20: a 32 x 32 texture with fill texels right of and below it.
        std::vector<unsigned char> bytes(30 * 20 * 3);
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 30; x++) {
                const std::vector<int>& c =
                    y < 10 ? (x < 15 ? kBlue : kGreen) : (x < 15 ? kCyan : kAzure);
                for (int k = 0; k < 3; k++)
                    bytes[(y * 30 + x) * 3 + k] = (unsigned char)c[k];
            }
        image.loadMemory(bytes.data(), 30, 20);
    }

    // The frame after draw, on black, in white (or the colour given).
    std::vector<uint8_t> picture(const std::function<void()>& draw, ZColor color = ZColor(1)) {
        return drawnOnBlack(draw, color.r, color.g, color.b, color.a);
    }

    // The pixels of the picture that are not black, and the most red of any.
    static Box drawn(const std::vector<uint8_t>& rgb, int* maxRed) {
        Box b{kW, kH, 0, 0};
        *maxRed = 0;
        for (int row = 0; row < kH; row++)
            for (int x = 0; x < kW; x++) {
                const uint8_t* p = &rgb[((size_t)row * kW + x) * 3];
                *maxRed = std::max(*maxRed, (int)p[0]);
                if (p[0] + p[1] + p[2] == 0) continue;
                int y = kH - 1 - row;
                b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1),
                     std::max(b.y1, y + 1)};
            }
        return b;
    }

    ZImage image;
};

struct Probe {
    int x, y;
    std::vector<int> rgb;
};

struct Placed {
    const char* what;
    std::function<void(ZImage&)> draw;
    std::function<void(ZImageBatch&)> add; // the same placement in a batch
    Box area;
    std::vector<Probe> probes;
};

const ZRect kWhole(0, 0, 30, 20);

std::vector<Placed> placements() {
    return {
        {"its own size at a point",
         [](ZImage& i) { i.drawAt(40, 30); },
         [](ZImageBatch& b) { b.addAt(40, 30, 30, 20); },
         {40, 30, 70, 50},
         {{44, 34, kBlue}, {66, 34, kGreen}, {44, 46, kCyan}, {66, 46, kAzure}}},
        {"stretched to 90 x 60",
         [](ZImage& i) { i.drawAt(100, 60, 90, 60); },
         [](ZImageBatch& b) { b.addAt(100, 60, 90, 60); },
         {100, 60, 190, 120},
         {{110, 70, kBlue}, {180, 70, kGreen}, {110, 110, kCyan}, {180, 110, kAzure}}},
        {"anchored at its centre",
         [](ZImage& i) { i.drawAt(100, 100, 60, 40, 0, 0.5f, 0.5f); },
         [](ZImageBatch& b) { b.addAt(100, 100, 60, 40, 0, 0.5f, 0.5f); },
         {70, 80, 130, 120},
         {{75, 85, kBlue}, {125, 115, kAzure}}},
        {"anchored at its bottom-right corner",
         [](ZImage& i) { i.drawAt(100, 100, 30, 20, 0, 1, 1); },
         [](ZImageBatch& b) { b.addAt(100, 100, 30, 20, 0, 1, 1); },
         {70, 80, 100, 100},
         {{74, 84, kBlue}, {96, 96, kAzure}}},
        // A quarter turn clockwise on the screen about the top-left corner:
        // the image's top edge runs down, its left edge to the left.
        {"turned a quarter about its corner",
         [](ZImage& i) { i.drawAt(100, 50, 60, 40, kQuarterTurn); },
         [](ZImageBatch& b) { b.addAt(100, 50, 60, 40, kQuarterTurn); },
         {60, 50, 100, 110},
         {{95, 55, kBlue}, {95, 105, kGreen}, {65, 55, kCyan}, {65, 105, kAzure}}},
        {"its top-right quarter, doubled",
         [](ZImage& i) { i.drawPart(ZRect(15, 0, 30, 10), 20, 20, 30, 20); },
         [](ZImageBatch& b) { b.addPart(ZRect(30, 10, 15, 0), 20, 20, 30, 20); },
         {20, 20, 50, 40},
         {{22, 22, kGreen}, {47, 37, kGreen}, {35, 30, kGreen}}},
        // A source past the image is clipped to it, at each side alike: the
        // rectangle stands for the whole source, and where the source has
        // no image nothing is drawn (no edge pixel stretched).
        {"a source reaching 15 past the left and top",
         [](ZImage& i) { i.drawPart(ZRect(-15, -10, 15, 10), 20, 20, 60, 40); },
         [](ZImageBatch& b) { b.addPart(ZRect(15, 10, -15, -10), 20, 20, 60, 40); },
         {50, 40, 80, 60},
         {{52, 42, kBlue}, {78, 58, kBlue}}},
        {"a source reaching 15 past the right and bottom",
         [](ZImage& i) { i.drawPart(ZRect(15, 10, 45, 30), 20, 20, 60, 40); },
         [](ZImageBatch& b) { b.addPart(ZRect(15, 10, 45, 30), 20, 20, 60, 40); },
         {20, 20, 50, 40},
         {{22, 22, kAzure}, {48, 38, kAzure}}},
        {"a source wider than the image on both sides",
         [](ZImage& i) { i.drawPart(ZRect(-30, 0, 60, 20), 10, 10, 180, 40); },
         [](ZImageBatch& b) { b.addPart(ZRect(-30, 0, 60, 20), 10, 10, 180, 40); },
         {70, 10, 130, 50},
         {{72, 12, kBlue}, {128, 48, kAzure}}},
        {"a source wholly outside the image",
         [](ZImage& i) { i.drawPart(ZRect(40, 0, 60, 20), 10, 10, 60, 40); },
         [](ZImageBatch& b) { b.addPart(ZRect(-20, -30, -5, -2), 10, 10, 60, 40); },
         {0, 0, 0, 0},
         {}},
        {"shrunk to 10 x 7 (mipmaps)",
         [](ZImage& i) { i.drawAt(150, 10, 10, 7); },
         [](ZImageBatch& b) { b.addPart(kWhole, 150, 10, 10, 7); },
         {150, 10, 160, 17},
         {}},
    };
}

TEST_F(ZImagePlacement, CoversItsAreaWithTheImageAndNoFillTexels) {
    for (const Placed& p : placements()) {
        SCOPED_TRACE(p.what);
        int red = 0;
        std::vector<uint8_t> single = picture([&] { p.draw(image); });
        Box b = drawn(single, &red);
        EXPECT_EQ(red, 0);
        if (p.area.x1 == 0) {
            EXPECT_EQ(b.x1, 0) << b;
        } else {
            EXPECT_NEAR(b.x0, p.area.x0, 1) << b;
            EXPECT_NEAR(b.y0, p.area.y0, 1) << b;
            EXPECT_NEAR(b.x1, p.area.x1, 1) << b;
            EXPECT_NEAR(b.y1, p.area.y1, 1) << b;
        }
        for (const Probe& q : p.probes)
            EXPECT_EQ(pixelAt(q.x, q.y), q.rgb) << q.x << ", " << q.y;

        ZImageBatch batch(image);
        p.add(batch);
        EXPECT_EQ(picture([&] { batch.draw(); }), single) << "batched";
    }
}

TEST_F(ZImagePlacement, DrawStillShowsTheWholeSquareWithItsFill) {
    int red = 0;
    Box b = drawn(picture([&] {
                      zgl::translatef(10, 10, 0);
                      image.draw();
                  }),
                  &red);
    EXPECT_EQ(red, 255);
    EXPECT_EQ(pixelAt(40, 35), (std::vector<int>{255, 0, 0})); // a fill texel
    EXPECT_EQ(b.x1 - b.x0, 32);
    EXPECT_EQ(b.y1 - b.y0, 32);
}

TEST_F(ZImagePlacement, TakesTheCurrentColourOrEachPlacementsTint) {
    picture([&] { image.drawAt(10, 10, 60, 40); }, ZColor(0.5f, 1, 0.5f));
    EXPECT_EQ(pixelAt(20, 20), (std::vector<int>{0, 0, 128}));
    EXPECT_EQ(pixelAt(60, 20), (std::vector<int>{0, 255, 0}));

    ZImageBatch batch(image);
    batch.addAt(10, 10, 60, 40);                               // the current colour
    batch.addAt(100, 10, 60, 40, 0, 0, 0, ZColor(1, 0, 1, 1)); // its own: no green
    batch.add(10, 80, 16);                                     // a square, the current colour
    picture([&] { batch.draw(); }, ZColor(0.5f, 1, 0.5f));
    EXPECT_EQ(pixelAt(20, 20), (std::vector<int>{0, 0, 128}));
    EXPECT_EQ(pixelAt(110, 20), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(pixelAt(150, 20), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixelAt(12, 82), (std::vector<int>{0, 0, 128}));
    float after[4];
    zgl::getFloatv(zgl::CURRENT_COLOR, after);
    EXPECT_FLOAT_EQ(after[0], 0.5f) << "the caller's colour stays";
}

TEST_F(ZImagePlacement, ABatchKeepsTheOrderOfSquaresAndPlacedImages) {
    // Each covers the one before at (30, 30): the last added shows.
    ZImageBatch batch(image);
    batch.add(20, 20);                                                        // red fill there
    batch.addPart(ZRect(0, 0, 15, 10), 20, 20, 20, 20);                       // blue
    batch.addPart(ZRect(15, 10, 30, 20), 25, 25, 10, 10, 0, 0, 0, ZColor(1)); // azure
    picture([&] { batch.draw(); });
    EXPECT_EQ(pixelAt(30, 30), kAzure);
    EXPECT_EQ(pixelAt(22, 22), kBlue);
    EXPECT_EQ(pixelAt(48, 48), (std::vector<int>{255, 0, 0}));
}

TEST_F(ZImagePlacement, AnImageWithoutTextureDrawsNothing) {
    ZImage empty;
    std::vector<uint8_t> blank = picture([] {});
    EXPECT_EQ(picture([&] { empty.drawAt(10, 10, 50, 50); }), blank);
    ZImageBatch batch(empty);
    batch.addAt(10, 10, 50, 50); // no int 0 thrown, unlike add()
    EXPECT_EQ(picture([&] { batch.draw(); }), blank);
    image.deleteGLResources();
    EXPECT_EQ(picture([&] { image.drawAt(10, 10); }), blank);
    EXPECT_EQ(image.placementTexture(), 0u);
}

TEST_F(ZImagePlacement, UpdateShowsChangedPixelsInPlacedDrawing) {
    picture([&] { image.drawAt(0, 0); });
    image.pixels[0] = ZImagePixel(255, 255, 255);
    image.update();
    picture([&] { image.drawAt(0, 0); });
    EXPECT_EQ(pixelAt(0, 0), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(pixelAt(1, 1), kBlue);
}

TEST_F(ZImagePlacement, LoadFileNamesTheFileAndTheReason) {
    TempDir dir("zimage-loadfile");
    std::string big = dir.string() + "/big.png", tiny = dir.string() + "/tiny.png",
                good = dir.string() + "/good.png", missing = dir.string() + "/missing.png";
    // Past the driver's largest texture side (16384 on llvmpipe).
    Magick::Image(Magick::Geometry(2, 40000), Magick::Color("white")).write(big);
    Magick::Image(Magick::Geometry(1, 1), Magick::Color("white")).write(tiny);
    Magick::Image(Magick::Geometry(300, 200), Magick::Color("white")).write(good);
    struct Case {
        std::string path, message;
    } cases[] = {
        {big, "cannot load image " + big + ": too large (2x40000 pixels; a side may be at most " +
                  std::to_string(ZImage::maxTextureSide()) + ")"},
        {tiny,
         "cannot load image " + tiny + ": too small (1x1 pixels; a texture needs a side of 2)"},
        {missing, "cannot load image " + missing + ": no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ZImage image;
        try {
            image.loadFile(c.path);
            ADD_FAILURE() << "no error";
        } catch (const ZImageError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
            EXPECT_EQ(e.path, c.path);
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
        }
        EXPECT_EQ(image.displayList, 0u);
    }
    ZImage loaded;
    loaded.loadFile(good);
    EXPECT_EQ(loaded.columns(), 300u);
    EXPECT_EQ(loaded.getNextHighestGLTexSize(), 512);
    EXPECT_NE(loaded.displayList, 0u);
}

// loadFile takes an image past 1024 a side (up to the driver's largest
// texture): drawn placed, alone and in a batch, it shows its own pixels; the
// older load() of the same file keeps the int 0 of a side over 1024.
TEST_F(ZImagePlacement, LoadFileTakesSidesPast1024) {
    TempDir dir("zimage-large");
    const std::string path = dir.string() + "/wide.png";
    Magick::Image wide(Magick::Geometry(2000, 40), Magick::Color("blue"));
    wide.fillColor("lime");
    wide.draw(Magick::DrawableRectangle(1000, 0, 1999, 39));
    wide.write(path);
    ZImage large;
    large.loadFile(path);
    EXPECT_EQ(large.textureSide(), 2048);
    EXPECT_GE(ZImage::maxTextureSide(), 2048);
    ZImageBatch batch(large);
    batch.addAt(10, 100, 150, 40);
    struct Way {
        const char* what;
        std::function<void()> draw;
        int y;
    } ways[] = {{"alone", [&] { large.drawAt(10, 20, 150, 40); }, 40},
                {"in a batch", [&] { batch.draw(); }, 120}};
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        picture(w.draw);
        EXPECT_EQ(pixelAt(30, w.y), kBlue);
        EXPECT_EQ(pixelAt(140, w.y), kGreen);
        EXPECT_EQ(pixelAt(180, w.y), (std::vector<int>{0, 0, 0})); // nothing past its edge
    }
    ZImage old;
    EXPECT_THROW(old.load(path.c_str()), int);
}

} // namespace
