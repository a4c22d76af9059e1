#include <gtest/gtest.h>

#include "zgl/zgl.h"
#include <Magick++.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "gfx/ZImage.h"
#include "gfx/ZImageError.h"
#include "tests/support/FeedbackCapture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFile.h"
#include "shell/shell.h"

namespace fs = std::filesystem;

namespace {

class ZImageTest : public GLTest {
  protected:
    static void SetUpTestSuite() { Magick::InitializeMagick(nullptr); }

    // A w x h image loaded from memory, every pixel (r, g, b).
    static void loadSolid(ZImage& image, int w, int h, unsigned char r = 0, unsigned char g = 255,
                          unsigned char b = 0) {
        // Three bytes a pixel with no padding between rows. The cast makes the product a size_t
        // from the first factor on.
        std::vector<unsigned char> bytes((size_t)w * h * 3);
        for (size_t i = 0; i < bytes.size(); i += 3) {
            bytes[i] = r;
            bytes[i + 1] = g;
            bytes[i + 2] = b;
        }
        image.loadMemory(bytes.data(), w, h);
    }

    // Level 0 of the image's texture, RGBA floats, row 0 first.
    static std::vector<float> texels(const ZImage& image) {
        // The side is asked of GL, not worked out from the image, so the buffer fits the real
        // texture. Width alone is enough because the texture is square.
        int side = 0;
        zgl::bindTexture(zgl::TEXTURE_2D, image.texture);
        zgl::getTexLevelParameteriv(zgl::TEXTURE_2D, 0, zgl::TEXTURE_WIDTH, &side);
        std::vector<float> t((size_t)side * side * 4);
        zgl::getTexImage(zgl::TEXTURE_2D, 0, zgl::RGBA, zgl::FLOAT, t.data());
        zgl::bindTexture(zgl::TEXTURE_2D, 0);
        return t;
    }

    static std::vector<float> texel(const std::vector<float>& t, int side, int col, int row) {
        // Four floats a texel, row by row: column 5, row 7 of a 256 texture starts at (7 * 256 +
        // 5) * 4 = 7188.
        const float* p = &t[((size_t)row * side + col) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // Writes a 4 x 4 RGBA PNG: left half opaque red, right half transparent
    // green, except pixel (3, 0) which is half transparent.
    static std::string writeHalfTransparent(const fs::path& dir) {
        Magick::Image image(Magick::Geometry(4, 4), Magick::Color(0, 0, 0, 0));
        // Turns on the opacity channel. Opacity runs against alpha: the fourth value of a colour
        // is 0 for opaque and MaxRGB for fully transparent.
        image.matte(true);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++)
                image.pixelColor(x, y,
                                 x < 2 ? Magick::Color(MaxRGB, 0, 0, 0)
                                       : Magick::Color(0, MaxRGB, 0, MaxRGB));
        image.pixelColor(3, 0, Magick::Color(0, 0, MaxRGB, MaxRGB / 2 + 1));
        std::string path = (dir / "half.png").string();
        // The prefix forces 8-bit RGBA output and is no part of the file name, so the returned
        // path leaves it out.
        image.write("PNG32:" + path);
        return path;
    }
};

// Returns the integer thrown, or -1 when a size was returned normally; 0 could not mean that, as
// it is the value the tests expect to be thrown.
int thrownBy(ZImage& image) {
    try {
        image.getNextHighestGLTexSize();
    } catch (int e) {
        return e;
    }
    return -1;
}

TEST_F(ZImageTest, TextureSideIsTheNextPowerOfTwoUpTo1024) {
    struct Case {
        // The larger dimension decides: 3 x 300 needs 512, and 17 x 33 needs 64 because of the 33.
        // An exact power stays as it is, so 256 gives 256.
        int w, h, side;
    } cases[] = {{256, 256, 256}, {200, 150, 256}, {3, 300, 512}, {2, 2, 2},       {4, 2, 4},
                 {3, 1, 4},       {5, 5, 8},       {129, 7, 256}, {1024, 1, 1024}, {17, 33, 64}};
    for (const Case& c : cases) {
        ZImage image;
        loadSolid(image, c.w, c.h);
        EXPECT_EQ(image.getNextHighestGLTexSize(), c.side) << c.w << " x " << c.h;
        EXPECT_NE(image.displayList, 0u);
    }
}

TEST_F(ZImageTest, SizesThatCannotBeATextureThrowIntegerZero) {
    struct Case {
        // 1 x 1 is refused although 1 is a power of two, since the smallest side is 2. 1025 is one
        // past the limit, tried in both directions.
        int w, h;
    } cases[] = {{1, 1}, {1025, 10}, {10, 1025}};
    for (const Case& c : cases) {
        // Declared outside the try block so that its state after the failed load can be checked.
        ZImage image;
        try {
            loadSolid(image, c.w, c.h);
            ADD_FAILURE() << c.w << " x " << c.h << " loaded";
        } catch (int e) {
            EXPECT_EQ(e, 0);
        }
        EXPECT_EQ(image.displayList, 0u) << "no GL objects are left behind";
        EXPECT_EQ(thrownBy(image), 0);
    }
    ZImage empty;
    EXPECT_EQ(thrownBy(empty), 0);
    EXPECT_THROW(empty.draw(), int);
}

TEST_F(ZImageTest, ImageFillsTopLeftTexelsAndTheRestIsOpaqueRed) {
    ZImage image;
    std::vector<unsigned char> bytes(200 * 150 * 3, 0);
    for (size_t i = 1; i < bytes.size(); i += 3)
        bytes[i] = 255; // green
    // One marked pixel at column 5, row 7, to pin the orientation.
    bytes[(7 * 200 + 5) * 3 + 2] = 255;
    image.loadMemory(bytes.data(), 200, 150);
    ASSERT_EQ(image.getNextHighestGLTexSize(), 256);
    std::vector<float> t = texels(image);
    ASSERT_EQ(t.size(), 256u * 256 * 4);

    using V = std::vector<float>;
    // The image covers columns 0 to 199 and rows 0 to 149, so these two texels are its opposite
    // corners.
    EXPECT_EQ(texel(t, 256, 0, 0), (V{0, 1, 0, 1}));
    EXPECT_EQ(texel(t, 256, 199, 149), (V{0, 1, 0, 1}));
    // The marked pixel is at (5, 7) and its mirror (7, 5) is plain green, so columns and rows are
    // not swapped. Had the rows been flipped, the mark would be in row 142.
    EXPECT_EQ(texel(t, 256, 5, 7), (V{0, 1, 1, 1}));
    EXPECT_EQ(texel(t, 256, 7, 5), (V{0, 1, 0, 1}));
    // Includes the first texels past each edge: column 200 beside the image and row 150 below it.
    for (auto [col, row] : {std::pair{200, 0}, {0, 150}, {255, 255}, {200, 149}, {199, 150}})
        EXPECT_EQ(texel(t, 256, col, row), (V{1, 0, 0, 1})) << col << ", " << row;
}

TEST_F(ZImageTest, LoadMemoryReadsRowsOfRGBBytes) {
    // 4 x 2 pixels of three bytes. The values 0 to 230 are all different, so a swapped channel,
    // pixel or row would show.
    unsigned char bytes[24];
    for (int i = 0; i < 24; i++)
        bytes[i] = (unsigned char)(i * 10);
    ZImage image;
    image.loadMemory(bytes, 4, 2);
    EXPECT_EQ(image.columns(), 4u);
    EXPECT_EQ(image.rows(), 2u);
    ASSERT_EQ(image.getNextHighestGLTexSize(), 4);
    std::vector<float> t = texels(image);
    for (int row = 0; row < 2; row++)
        for (int col = 0; col < 4; col++) {
            // Row 1, column 2 starts at byte (4 + 2) * 3 = 18 and so holds 180, 190, 200.
            const unsigned char* p = &bytes[(row * 4 + col) * 3];
            std::vector<float> v = texel(t, 4, col, row);
            EXPECT_FLOAT_EQ(v[0], p[0] / 255.0f);
            EXPECT_FLOAT_EQ(v[1], p[1] / 255.0f);
            EXPECT_FLOAT_EQ(v[2], p[2] / 255.0f);
            EXPECT_EQ(v[3], 1.0f) << "opaque pixels get alpha 1";
        }
    EXPECT_EQ(texel(t, 4, 0, 2), (std::vector<float>{1, 0, 0, 1}));
}

TEST_F(ZImageTest, AlphaFollowsOpacityAndWhiteModeKeepsOnlyIt) {
    fs::path dir = fs::temp_directory_path() / ("zkimage-" + std::to_string(getpid()));
    fs::create_directories(dir);
    ZImage image(writeHalfTransparent(dir).c_str());
    // The file can go at once: the later update works from the pixels in memory.
    fs::remove_all(dir);

    std::vector<float> t = texels(image);
    using V = std::vector<float>;
    EXPECT_EQ(texel(t, 4, 0, 0), (V{1, 0, 0, 1}));
    // A fully transparent texel keeps its green; just its alpha is 0.
    EXPECT_EQ(texel(t, 4, 2, 1), (V{0, 1, 0, 0}));
    EXPECT_NEAR(texel(t, 4, 3, 0)[3], 0.5f, 0.01f);

    // White mode replaces red, green and blue by 1 and leaves alpha alone, so the same three
    // texels are checked again.
    image.update(1);
    t = texels(image);
    EXPECT_EQ(texel(t, 4, 0, 0), (V{1, 1, 1, 1}));
    EXPECT_EQ(texel(t, 4, 2, 1), (V{1, 1, 1, 0}));
    EXPECT_EQ(texel(t, 4, 3, 0)[0], 1.0f);
    EXPECT_NEAR(texel(t, 4, 3, 0)[3], 0.5f, 0.01f);
}

TEST_F(ZImageTest, WhiteModeDrawnInBlueIsABlueSilhouette) {
    // 64 x 64: left half opaque red, right half transparent.
    ZImage image;
    loadSolid(image, 64, 64, 255, 0, 0);
    for (int row = 0; row < 64; row++)
        for (int col = 32; col < 64; col++)
            image.pixels[row * 64 + col].alpha = 0;
    image.update(1);

    zgl::clearColor(0, 0, 0, 0);
    zgl::clear(zgl::COLOR_BUFFER_BIT);
    zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
    inFrame([&] {
        zgl::translatef(100, 50, 0);
        zgl::color4f(0, 0, 1, 1);
        image.draw();
    });

    EXPECT_EQ(pixelAt(110, 60), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(pixelAt(120, 100), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(pixelAt(150, 60), (std::vector<int>{0, 0, 0})) << "transparent half";
    EXPECT_EQ(pixelAt(90, 60), (std::vector<int>{0, 0, 0})) << "outside the square";
}

TEST_F(ZImageTest, DrawIsTheTexturedSquareOfTheTextureSide) {
    ZImage image;
    // 200 x 150 gets a 256 texture, and the drawn square has that side, filler included, not the
    // image's size.
    loadSolid(image, 200, 150);
    std::vector<FeedbackVertex> v = FeedbackCapture::vertices([&] {
        inFrame([&] {
            zgl::translatef(300, 100, 0);
            image.draw();
        });
    });
    // The driver may hand the quad back as two triangles: check that every
    // vertex is a corner of the 256 square with the matching texture
    // coordinate, and that all four corners occur.
    ASSERT_GE(v.size(), 4u);
    int seen[2][2] = {{0, 0}, {0, 0}};
    for (const FeedbackVertex& p : v) {
        // Position within the square as a fraction of its side: x 556 gives (556 - 300) / 256 = 1,
        // the right edge. cu and cw then name the nearest corner.
        float u = (p.x - 300) / 256, w = (p.y - 100) / 256;
        int cu = u > 0.5f, cw = w > 0.5f;
        EXPECT_NEAR(u, (float)cu, 1e-4);
        EXPECT_NEAR(w, (float)cw, 1e-4);
        EXPECT_FLOAT_EQ(p.s, (float)cu);
        EXPECT_FLOAT_EQ(p.t, (float)cw);
        seen[cu][cw]++;
    }
    for (int cu = 0; cu < 2; cu++)
        for (int cw = 0; cw < 2; cw++)
            EXPECT_GT(seen[cu][cw], 0) << cu << ", " << cw;
    int bound = -1;
    zgl::getIntegerv(zgl::TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << "the list unbinds its texture";
}

TEST_F(ZImageTest, UpdateAfterAPixelChangeShowsInTheNextDraw) {
    ZImage image;
    loadSolid(image, 16, 16, 0, 0, 0);
    // Columns 4 to 7 of rows 2 to 5 turn yellow.
    for (int row = 2; row < 6; row++)
        for (int col = 4; col < 8; col++)
            image.pixels[row * 16 + col] = ZImagePixel(255, 255, 0);
    image.update();
    std::vector<float> t = texels(image);
    EXPECT_EQ(texel(t, 16, 5, 3), (std::vector<float>{1, 1, 0, 1}));
    EXPECT_EQ(texel(t, 16, 3, 5), (std::vector<float>{0, 0, 0, 1}));

    zgl::clearColor(0, 0, 1, 0);
    zgl::clear(zgl::COLOR_BUFFER_BIT);
    inFrame([&] {
        zgl::translatef(40, 40, 0);
        zgl::scalef(10, 10, 1); // one texel is 10 x 10 pixels
        zgl::color4f(1, 1, 1, 1);
        image.draw();
    });
    EXPECT_EQ(pixelAt(40 + 60, 40 + 40), (std::vector<int>{255, 255, 0}));
    EXPECT_EQ(pixelAt(40 + 15, 40 + 105), (std::vector<int>{0, 0, 0}));
}

TEST_F(ZImageTest, FreeingReleasesTheGLObjectsOnce) {
    // Kept outside the inner scope because the names are still needed after the image is
    // destroyed.
    unsigned texture, list;
    {
        ZImage image;
        loadSolid(image, 4, 4);
        texture = image.texture;
        list = image.displayList;
        ASSERT_TRUE(zgl::isTexture(texture));
        ASSERT_TRUE(zgl::isMesh(list));

        // Rebuilding frees the old objects and makes new ones.
        image.update();
        texture = image.texture;
        list = image.displayList;
        ASSERT_TRUE(zgl::isTexture(texture));
        ASSERT_TRUE(zgl::isMesh(list));

        image.deleteGLResources();
        EXPECT_EQ(image.displayList, 0u);
        EXPECT_FALSE(zgl::isTexture(texture));
        EXPECT_FALSE(zgl::isMesh(list));
        image.deleteGLResources(); // nothing left to free
        EXPECT_EQ(zgl::getError(), (zgl::Enum)zgl::NO_ERROR);

        // The pixels outlive the GL objects, so both can be built again. This also gives the
        // destructor something to free.
        image.update();
        texture = image.texture;
        list = image.displayList;
    }
    EXPECT_FALSE(zgl::isTexture(texture)) << "the destructor frees the texture";
    EXPECT_FALSE(zgl::isMesh(list)) << "and the list";
}

// The PNG's CRC-32 of bytes [begin, end).
uint32_t pngCrc(const std::string& bytes, size_t begin, size_t end) {
    uint32_t c = 0xffffffffu;
    for (size_t i = begin; i < end; i++) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
        // sign-extended and flip the upper bits of c too.
        c ^= (unsigned char)bytes[i];
        for (int k = 0; k < 8; k++)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
}

void putBigEndian(std::string& bytes, size_t at, uint32_t v) {
    // Highest byte first, overwriting four bytes that must already exist: 20000 is 0x4E20 and
    // becomes 00 00 4E 20.
    for (int i = 0; i < 4; i++)
        bytes[at + i] = (char)(v >> (24 - 8 * i));
}

// A file whose header claims 20000 x 20000 pixels but holds the pixel data
// of a 4 x 4 image: read whole it is a damaged image, so the size error
// shows that it was refused from its header, before any decoding.
TEST_F(ZImageTest, ASizeThatCannotBeATextureIsRefusedBeforeDecoding) {
    fs::path path =
        fs::temp_directory_path() / ("zkimage-huge-" + std::to_string(getpid()) + ".png");
    Magick::Image small(Magick::Geometry(4, 4), Magick::Color("white"));
    small.write(path.string());
    std::string bytes = fileText(path.string());
    ASSERT_EQ(bytes.compare(12, 4, "IHDR"), 0);
    putBigEndian(bytes, 16, 20000); // width
    putBigEndian(bytes, 20, 20000); // height
    putBigEndian(bytes, 29, pngCrc(bytes, 12, 29));
    {
        std::ofstream f(path, std::ios::binary);
        f << bytes;
    }
    ZImage image;
    try {
        image.load(path.c_str());
        ADD_FAILURE() << "loaded";
    } catch (int e) {
        EXPECT_EQ(e, 0);
    } catch (const ZImageError& e) {
        ADD_FAILURE() << "decoded before its size was checked: " << e.what();
    }
    EXPECT_EQ(image.columns(), 20000u); // what the stamp loader's message reports
    EXPECT_EQ(image.rows(), 20000u);
    EXPECT_EQ(image.displayList, 0u);
    fs::remove(path);
}

TEST_F(ZImageTest, UnreadableFilesThrowTheToolkitsImageError) {
    EXPECT_THROW(ZImage("no/such/image.png"), ZImageError);
    fs::path path = fs::temp_directory_path() / ("zkimage-" + std::to_string(getpid()) + ".png");
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("not an image\n", f);
        std::fclose(f);
    }
    EXPECT_THROW(ZImage(path.c_str()), ZImageError);
    // An image that held pixels and fails to load another file is left
    // without pixels, whichever call loaded it: nothing reads the old ones
    // at the new size, and update() finds no size for a texture.
    for (bool byLoadFile : {false, true}) {
        ZImage image;
        loadSolid(image, 8, 8);
        EXPECT_THROW(byLoadFile ? image.loadFile(path.string()) : image.load(path.c_str()), ZImageError);
        EXPECT_EQ(image.pixels, nullptr);
        EXPECT_EQ(image.columns(), 0u);
        EXPECT_EQ(image.displayList, 0u);
        EXPECT_THROW(image.update(), int);
    }
    fs::remove(path);
}

// A name is a file path, and only raster images known by their first bytes
// are decoded: other files (a vector image that links a file, a
// script that writes one), "format:" names, what is not a regular file and
// a file past the size bound are refused, loadFile and load alike.
TEST_F(ZImageTest, OnlyRasterFilesNamedByTheirPathAreDecoded) {
    TempDir dir("zkimage-names");
    auto at = [&](const char* name) { return dir.string() + "/" + name; };
    Magick::Image small(Magick::Geometry(4, 4), Magick::Color("orange"));
    for (const char* format : {"PNG", "JPEG", "GIF", "BMP", "TIFF", "WEBP"})
        small.write(std::string(format) + ":" + at(format));
    small.write("PNG:" + at("photo.txt")); // a PNG whatever its name says
    std::ofstream(at("picture.svg"))
        << "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
           "<image href='file:///etc/passwd' width='4' height='4'/></svg>\n";
    std::ofstream(at("write.msl")) << "<?xml version=\"1.0\"?><image><read filename=\""
                                   << at("PNG") << "\"/><write filename=\"" << at("written.png")
                                   << "\"/></image>\n";
    std::ofstream(at("huge.png")).close();
    fs::resize_file(at("huge.png"), ZImage::kMaxFileBytes + 1); // sparse: no disk taken

    const std::string notRaster = "not an image (not a PNG, JPEG, GIF, BMP, TIFF or WebP file)";
    const std::string missing = "no such file";
    struct Case {
        std::string name;
        std::string reason; // "" when it loads
    } cases[] = {
        {at("PNG"), ""},
        {at("JPEG"), ""},
        {at("GIF"), ""},
        {at("BMP"), ""},
        {at("TIFF"), ""},
        {at("WEBP"), ""},
        {at("photo.txt"), ""},
        {at("picture.svg"), notRaster},
        {at("write.msl"), notRaster},
        {"msl:" + at("write.msl"), missing},
        {"png:" + at("PNG"), missing},
        {dir.string(), "not a regular file"},
        {at("huge.png"), "larger than 67108864 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZImage viaLoadFile, viaLoad;
        if (c.reason.empty()) {
            viaLoadFile.loadFile(c.name);
            viaLoad.load(c.name.c_str());
            EXPECT_EQ(viaLoadFile.columns(), 4u);
            EXPECT_NE(viaLoad.displayList, 0u);
            continue;
        }
        for (bool byLoadFile : {true, false}) {
            try {
                if (byLoadFile)
                    viaLoadFile.loadFile(c.name);
                else
                    viaLoad.load(c.name.c_str());
                ADD_FAILURE() << "loaded";
            } catch (const ZImageError& e) {
                EXPECT_EQ(e.what(), "cannot load image " + c.name + ": " + c.reason) << byLoadFile;
            }
        }
        EXPECT_EQ(viaLoad.displayList, 0u);
    }
    EXPECT_FALSE(fs::exists(at("written.png"))) << "the script ran";
}

// Each misuse of loadMemory is one error of the toolkit's, thrown before
// the image library sees the buffer (the sanitizer build checks that none
// leaks); a side over 1024 keeps the int 0 that sizes which cannot be a
// texture throw.
TEST_F(ZImageTest, LoadMemoryRefusesWhatIsNoImageBeforeReadingIt) {
    unsigned char buffer[48] = {};
    struct Case {
        unsigned char* bytes;
        int w, h;
        const char* message; // null: the int 0
    } cases[] = {
        {nullptr, 4, 4, "cannot load image from memory: no pixels (a null buffer for 4x4 pixels)"},
        {buffer, 0, 0, "cannot load image from memory: no pixels (0x0 pixels asked for)"},
        {buffer, 4, 0, "cannot load image from memory: no pixels (4x0 pixels asked for)"},
        {buffer, -3, 4, "cannot load image from memory: no pixels (-3x4 pixels asked for)"},
        {buffer, INT_MIN, INT_MIN,
         "cannot load image from memory: no pixels (-2147483648x-2147483648 pixels asked for)"},
        {buffer, 1025, 4, nullptr},
        {buffer, 4, INT_MAX, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        ZImage image;
        loadSolid(image, 4, 4); // what a refused load leaves in place
        try {
            image.loadMemory(c.bytes, c.w, c.h);
            ADD_FAILURE() << "loaded";
        } catch (const ZImageError& e) {
            EXPECT_EQ(std::string(e.what()), c.message ? c.message : "an int 0");
            EXPECT_EQ(image.columns(), 4u);
        } catch (int e) {
            EXPECT_EQ(c.message, nullptr) << "the int " << e;
            EXPECT_EQ(image.displayList, 0u);
        }
    }
}

} // namespace

