#include <gtest/gtest.h>

#include "zgl/zgl.h"
#include <Magick++.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/support/GLFixture.h"
#include "shell/pixels.h"
#include "shell/shell.h"

namespace fs = std::filesystem;

namespace {

class PixelsTest : public GLTest {
  protected:
    static void SetUpTestSuite() { Magick::InitializeMagick(nullptr); }

    // Fills a rectangle of GL window coordinates (bottom row 0).
    static void fillGL(int x, int y, int w, int h, float r, float g, float b) {
        // A clear obeys the scissor box but not blending or the matrices, so exactly w by h pixels
        // get the plain colour. The test is switched off again, or later clears would be cut to
        // this box.
        zgl::enable(zgl::SCISSOR_TEST);
        zgl::scissor(x, y, w, h);
        zgl::clearColor(r, g, b, 0);
        zgl::clear(zgl::COLOR_BUFFER_BIT);
        zgl::disable(zgl::SCISSOR_TEST);
    }

    static void fillAll(float r, float g, float b) {
        fillGL(0, 0, zktoolkit::width(), zktoolkit::height(), r, g, b);
    }

    // The RGB bytes of an image pixel (row 0 is the image's top).
    static std::vector<int> bytesAt(Magick::Image& image, int x, int y) {
        Magick::ColorRGB c = image.pixelColor(x, y);
        return {(int)(c.red() * 255 + 0.5), (int)(c.green() * 255 + 0.5),
                (int)(c.blue() * 255 + 0.5)};
    }
    static std::vector<int> bytesAt(const ZPixels& image, int x, int y) {
        const uint8_t* p = image.at(x, y);
        return {p[0], p[1], p[2]};
    }
};

std::vector<double> rgb(const ZScreenColor& c) {
    return {c.red(), c.green(), c.blue()};
}

TEST_F(PixelsTest, ScreenPixelRowsCountFromTheTop) {
    fillAll(0, 0, 0);
    // In a window 900 high, GL row 899 is row 0 from the top.
    fillGL(0, 899, 1, 1, 1, 0, 0);  // top-left
    fillGL(1439, 0, 1, 1, 0, 1, 0); // bottom-right
    fillGL(0, 0, 1, 1, 0, 0, 1);    // bottom-left
    EXPECT_EQ(rgb(getScreenPixel(0, 0)), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(rgb(getScreenPixel(1439, 899)), (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(rgb(getScreenPixel(0, 899)), (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(rgb(getScreenPixel(1, 0)), (std::vector<double>{0, 0, 0}));
}

TEST_F(PixelsTest, ScreenPixelBytesBecomeFractionsOf255) {
    fillAll(1, 128 / 255.0f, 0);
    ASSERT_EQ(pixelAt(700, 400), (std::vector<int>{255, 128, 0}));
    ZScreenColor c = getScreenPixel(700, 400);
    EXPECT_DOUBLE_EQ(c.red(), 1.0);
    EXPECT_DOUBLE_EQ(c.green(), 128 / 255.0);
    EXPECT_DOUBLE_EQ(c.blue(), 0.0);

    fillAll(1, 1, 1);
    EXPECT_EQ(rgb(getScreenPixel(10, 10)), (std::vector<double>{1, 1, 1}));
}

TEST_F(PixelsTest, ScreenPixelOutsideTheWindowIsBlack) {
    fillAll(1, 1, 1);
    // Columns run from 0 to 1439 and rows from 0 to 899, so these are one step past each edge, one
    // past the corner, and one far off.
    const int outside[][2] = {{-1, 0}, {0, -1}, {1440, 0}, {0, 900}, {1440, 900}, {-5000, 99999}};
    for (auto& p : outside)
        EXPECT_EQ(rgb(getScreenPixel(p[0], p[1])), (std::vector<double>{0, 0, 0}))
            << p[0] << ", " << p[1];
    // The last pixel inside is still white, so the limits are not one too tight.
    EXPECT_EQ(rgb(getScreenPixel(1439, 899)), (std::vector<double>{1, 1, 1}));
}

TEST_F(PixelsTest, SaveScreenWritesAPngWithTheTopRowFirst) {
    fillAll(0, 0, 1);
    // GL rows 890 to 899 become image rows 0 to 9, so row 9 is red and row 10 blue.
    fillGL(0, 890, 1440, 10, 1, 0, 0); // the ten top rows
    fs::path path = fs::temp_directory_path() / ("zkscreen-" + std::to_string(getpid()) + ".png");
    saveScreen(path.c_str());

    Magick::Image image(path.string());
    // The image is already in memory; removing the file before the checks means a failed ASSERT
    // leaves nothing behind.
    fs::remove(path);
    EXPECT_EQ(image.magick(), "PNG");
    ASSERT_EQ(image.columns(), 1440u);
    ASSERT_EQ(image.rows(), 900u);
    EXPECT_EQ(bytesAt(image, 0, 0), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(bytesAt(image, 1439, 9), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(bytesAt(image, 0, 10), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(bytesAt(image, 1439, 899), (std::vector<int>{0, 0, 255}));
}

TEST_F(PixelsTest, SaveScreenToAnUnwritablePathThrowsOneLineNamingIt) {
    for (const char* path : {"/no/such/dir/screen.png", "/no/such/dir/screen.jpg"}) {
        try {
            saveScreen(path);
            ADD_FAILURE() << path << " was written";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(std::string("cannot save the screen to ") + path + ": cannot write", 0), 0u)
                << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
            EXPECT_EQ(what.find("Magick"), std::string::npos) << what;
        }
    }
}

TEST_F(PixelsTest, GetPixelsImagesAreIndependentCopies) {
    fillAll(1, 0, 0);
    fillGL(0, 899, 1, 1, 0, 1, 0); // top-left
    std::unique_ptr<ZPixels> first(new ZPixels(zktoolkit::getPixels()));
    fillAll(0, 0, 1);
    ZPixels second = zktoolkit::getPixels();

    ASSERT_EQ(first->width, 1440);
    ASSERT_EQ(first->height, 900);
    EXPECT_EQ(bytesAt(*first, 0, 0), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(bytesAt(*first, 5, 5), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(first->at(5, 5)[3], 255) << "opaque";
    EXPECT_EQ(bytesAt(second, 0, 0), (std::vector<int>{0, 0, 255}));

    ASSERT_NE(rawpixels, nullptr);
    first.reset();
    EXPECT_EQ(bytesAt(second, 1439, 899), (std::vector<int>{0, 0, 255}));
    // The shared buffer holds the last read, untouched by deleting an image.
    EXPECT_EQ(rawpixels[0], 0);
    EXPECT_EQ(rawpixels[2], 255);
}

TEST_F(PixelsTest, WholeWindowBufferGrowsWithTheWindow) {
    zktoolkit::getPixels(); // allocated for at least 1440 x 900
    unsigned char* before = rawpixels;
    ASSERT_NE(before, nullptr);
    zktoolkit::getPixels();
    EXPECT_EQ(rawpixels, before) << "reused while the window keeps its size";

    useSize(1920, 1200);
    fillAll(0, 1, 0);
    fillGL(1919, 0, 1, 1, 1, 0, 0); // bottom-right: the last bytes read
    ZPixels image = zktoolkit::getPixels();
    // The read itself happens inside the driver, out of a sanitizer's
    // sight, so the buffer's size is checked directly.
    EXPECT_GE(malloc_usable_size(rawpixels), (size_t)1920 * 1200 * 3);
    ASSERT_EQ(image.width, 1920);
    ASSERT_EQ(image.height, 1200);
    EXPECT_EQ(bytesAt(image, 1919, 1199), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(bytesAt(image, 0, 0), (std::vector<int>{0, 255, 0}));
    useSize(1440, 900);
}

// A window of 720x450 shown in the 1440x900 buffer: at twice its size, and
// at its own size in a rectangle of it. A window pixel reads as the mean of
// the buffer's pixels that show it; whole reads give the whole buffer; a
// reshape makes the buffer the window again.
TEST_F(PixelsTest, DenserBufferReadsThePixelsThatShowAWindowPixel) {
    reshape(720, 450);
    struct Case {
        int view[4];
        int x, y;        // the window pixel read
        int gx, gy, n;   // the buffer's n x n pixels that show it (GL's corner)
    } cases[] = {
        {{0, 0, 1440, 900}, 0, 0, 0, 898, 2},
        {{0, 0, 1440, 900}, 719, 449, 1438, 0, 2},
        {{0, 0, 1440, 900}, 300, 100, 600, 698, 2},
        {{100, 50, 720, 450}, 0, 0, 100, 499, 1},
        {{100, 50, 720, 450}, 719, 449, 819, 50, 1},
    };
    for (const Case& c : cases) {
        zktoolkit::setDrawingBuffer(1440, 900, c.view[0], c.view[1], c.view[2], c.view[3]);
        fillGL(0, 0, 1440, 900, 0, 0, 0);
        fillGL(c.gx, c.gy, c.n, c.n, 1, 1, 1);
        fillGL(c.gx, c.gy, 1, 1, 1, 0, 0); // one of the n x n red, the rest white
        const double share = 1.0 / (c.n * c.n);
        const std::vector<double> mean = {1, 1 - share, 1 - share};
        std::vector<double> got = rgb(getScreenPixel(c.x, c.y));
        for (int i = 0; i < 3; i++)
            // ZScreenColor keeps 16 bits a channel.
            EXPECT_NEAR(got[i], mean[i], 1e-4) << c.x << ", " << c.y << " in view " << c.view[2];
        fillGL(c.gx, c.gy, c.n, c.n, 0, 0, 0);
        EXPECT_EQ(rgb(getScreenPixel(c.x, c.y)), (std::vector<double>{0, 0, 0}));
    }
    std::vector<unsigned char> all;
    zktoolkit::readWindowRGB(all);
    EXPECT_EQ(all.size(), (size_t)1440 * 900 * 3);
    ZPixels image = zktoolkit::getPixels();
    EXPECT_EQ(image.width, 1440);
    EXPECT_EQ(image.height, 900);

    reshape(1440, 900);
    int view[4];
    zktoolkit::frameView(view);
    EXPECT_EQ(std::vector<int>(view, view + 4), (std::vector<int>{0, 0, 1440, 900}));
    EXPECT_EQ(zktoolkit::bufferWidth(), 1440);
    EXPECT_EQ(zktoolkit::bufferHeight(), 900);
}

TEST_F(PixelsTest, MakePixelsGivesDistinctRowsOfThreeBytesAPixel) {
    unsigned char** rows = make_pixels(640, 480);
    ASSERT_NE(rows, nullptr);
    // The rows may lie in memory in any order. Sorted by address, neighbours must be at least 640
    // * 3 = 1920 bytes apart.
    std::vector<unsigned char*> sorted(rows, rows + 480);
    for (int i = 0; i < 480; i++) {
        ASSERT_NE(rows[i], nullptr);
        // The value wraps at 256, so rows 0 and 256 hold the same bytes; the distance check tells
        // such rows apart.
        std::fill(rows[i], rows[i] + 1920, (unsigned char)i); // every byte is writable
    }
    std::sort(sorted.begin(), sorted.end());
    for (int i = 1; i < 480; i++)
        EXPECT_GE(sorted[i] - sorted[i - 1], 1920) << "rows overlap";
    for (int i = 0; i < 480; i++)
        EXPECT_EQ(rows[i][1919], (unsigned char)i);
    // The rows come from libpng's default allocator, malloc.
    for (int i = 0; i < 480; i++)
        std::free(rows[i]);
    // The array of row pointers is a block of its own, freed last because the loop above still
    // reads it.
    std::free(rows);
}

TEST_F(PixelsTest, MakePixelsOfNoRowsOrNoWidthIsNull) {
    // libpng's allocator would abort the process on these.
    for (auto size : {std::pair<int, int>{640, 0}, {0, 3}, {0, 0}, {-1, 3}, {5, -2}})
        EXPECT_EQ(make_pixels(size.first, size.second), nullptr)
            << size.first << "x" << size.second;
}

} // namespace
