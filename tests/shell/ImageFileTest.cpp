// The image module: every kind of PNG decoded to the same RGBA bytes (and to
// what the desktop's image library makes of the same file), the other
// formats through it, PNG written back, and the one-line reasons for files
// that are not images.
#include <gtest/gtest.h>

#include <Magick++.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/imagefile.h"
#include "tests/support/PngWrite.h"
#include "tests/support/TempDir.h"

namespace {

// Small formulas of the pixel index define one 7 by 5 picture, and fixtures() lays it out as PNG
// samples beside the RGBA bytes a decoder has to return. The tests turn a layout into a file with
// pngBytes, pass it to the toolkit by memory or by disk, and compare the result with those bytes.
// Because the expected bytes are computed here, a decoder's mistake can't slip into them. Later
// tests take fixtures()[0] as the opaque picture and fixtures()[1] as the one with alpha, so these
// two must stay first in the list.
const int kW = 7, kH = 5; // odd sides: every Adam7 pass differs

// The picture every fixture shows, as 8-bit RGBA of pixel i (row-major).
int red(int i) { return (i * 37 + 11) % 256; }
// The multipliers are odd, so a channel takes 35 different values over the 35 pixels, and a pixel
// that is moved or repeated by mistake shows up in the comparison.
int green(int i) { return (i * 91 + 3) % 256; }
int blue(int i) { return (i * 53 + 200) % 256; }
int alpha(int i) { return (i * 29 + 7) % 256; }
// A 16-bit sample near the 8-bit value v, off a multiple of 257.
int wide(int v, int i) { return std::min(65535, v * 257 + (i % 7) * 19); }
// Rounds to the nearest 8-bit value. The offset added by wide is at most 6 * 19 = 114, less than
// half of 257, so the original value comes back. Pixel 6 has red 233, widened to 59995; 59995 /
// 257 is 233.4, giving 233, while keeping just the high byte would give 234.
int narrow(int v16) { return (int)std::lround(v16 * 255.0 / 65535); }

// The layout's samples and the expected bytes describe the same pixels in the same row-major
// order. The name is a borrowed pointer; string literals are passed for it, so it stays valid in
// copies.
struct Fixture {
    const char* name;
    PngLayout layout;
    std::vector<uint8_t> expected; // RGBA
};

// One fixture: sample(i, samples, rgba) appends pixel i's samples and its
// expected RGBA.
template <class Sample>
Fixture fixture(const char* name, int colorType, int bitDepth, bool interlaced, Sample sample) {
    Fixture f{name, {}, {}};
    f.layout.width = kW;
    f.layout.height = kH;
    f.layout.colorType = colorType;
    f.layout.bitDepth = bitDepth;
    // Interlacing is just a flag here: samples and expected bytes stay in row-major order, so an
    // interlaced fixture expects the same result as its plain twin.
    f.layout.interlaced = interlaced;
    for (int i = 0; i < kW * kH; i++)
        sample(i, f.layout.samples, f.expected);
    return f;
}

// Appends exactly four bytes, which keeps pixel i at byte i * 4; keyed relies on this when it
// clears an alpha byte.
void push(std::vector<uint8_t>& to, int r, int g, int b, int a) {
    to.insert(to.end(), {(uint8_t)r, (uint8_t)g, (uint8_t)b, (uint8_t)a});
}

// The small lambdas write one pixel's samples and its expected RGBA, while paletted and keyed take
// a whole fixture and rework it. The list is built anew and returned by value on each call, so a
// test may change its copy freely.
std::vector<Fixture> fixtures() {
    using S = std::vector<int>;
    using E = std::vector<uint8_t>;
    auto rgb8 = [](int i, S& s, E& e) {
        s.insert(s.end(), {red(i), green(i), blue(i)});
        push(e, red(i), green(i), blue(i), 255);
    };
    auto rgba8 = [](int i, S& s, E& e) {
        s.insert(s.end(), {red(i), green(i), blue(i), alpha(i)});
        push(e, red(i), green(i), blue(i), alpha(i));
    };
    auto rgb16 = [](int i, S& s, E& e) {
        s.insert(s.end(), {wide(red(i), i), wide(green(i), i), wide(blue(i), i)});
        push(e, narrow(wide(red(i), i)), narrow(wide(green(i), i)), narrow(wide(blue(i), i)), 255);
    };
    auto rgba16 = [](int i, S& s, E& e) {
        s.insert(s.end(), {wide(red(i), i), wide(green(i), i), wide(blue(i), i), wide(alpha(i), i)});
        push(e, narrow(wide(red(i), i)), narrow(wide(green(i), i)), narrow(wide(blue(i), i)),
             narrow(wide(alpha(i), i)));
    };
    auto grey = [](int bits) {
        return [bits](int i, S& s, E& e) {
            // The top bits of red become the sample, which is then stretched so that the largest
            // sample means 255. With 4 bits, red 48 gives sample 3 and 3 * 255 / 15 = 51; with 1
            // bit the results are 0 or 255. The division is exact for the depths used.
            const int v = red(i) >> (8 - bits), full = v * 255 / ((1 << bits) - 1);
            s.push_back(v);
            push(e, full, full, full, 255);
        };
    };
    auto greyAlpha8 = [](int i, S& s, E& e) {
        s.insert(s.end(), {red(i), alpha(i)});
        push(e, red(i), red(i), red(i), alpha(i));
    };
    auto grey16 = [](int i, S& s, E& e) {
        s.push_back(wide(red(i), i));
        const int v = narrow(wide(red(i), i));
        push(e, v, v, v, 255);
    };
    auto greyAlpha16 = [](int i, S& s, E& e) {
        s.insert(s.end(), {wide(red(i), i), wide(alpha(i), i)});
        const int v = narrow(wide(red(i), i));
        push(e, v, v, v, narrow(wide(alpha(i), i)));
    };
    // Palettes of 2^bits entries; in the one with tRNS the first half of
    // the entries have their own alpha, the rest are opaque.
    auto paletted = [](Fixture f, int bits, bool withAlpha) {
        const int n = 1 << bits;
        // The fixture passed in must come from the none sampler: expected is cleared here but
        // samples is not, so earlier samples would push the palette indices out of step with the
        // pixels.
        f.expected.clear();
        for (int e = 0; e < n; e++)
            f.layout.palette.push_back({(png_byte)red(e * 5), (png_byte)green(e * 5), (png_byte)blue(e * 5)});
        // The alpha list stops at half the palette, so the decoder has to fill in 255 for the
        // entries beyond it. For 16 entries the alphas run 0, 15, 31 up to 111.
        if (withAlpha)
            for (int e = 0; e < n / 2; e++)
                f.layout.paletteAlpha.push_back((uint8_t)(e * 255 / n));
        for (int i = 0; i < kW * kH; i++) {
            // A step of 3 shares no factor with a power of two, so the 35 pixels reach all the
            // entries: 0, 3, 6, 9, 12, 15, 2 and so on for 16. Both opaque and translucent entries
            // are therefore seen.
            const int e = (i * 3) % n;
            f.layout.samples.push_back(e);
            push(f.expected, red(e * 5), green(e * 5), blue(e * 5),
                 e < (int)f.layout.paletteAlpha.size() ? f.layout.paletteAlpha[e] : 255);
        }
        return f;
    };
    auto none = [](int, S&, E&) {};
    // A key colour made transparent: the first pixel's, wherever it recurs.
    auto keyed = [](Fixture f) {
        const int n = pngChannels(f.layout.colorType);
        // The key has one sample per channel, and a pixel matches when all of its n samples are
        // equal to it. The colour bytes stay as they are; just the alpha becomes 0.
        f.layout.key.assign(f.layout.samples.begin(), f.layout.samples.begin() + n);
        for (int i = 0; i < kW * kH; i++)
            if (std::equal(f.layout.key.begin(), f.layout.key.end(), f.layout.samples.begin() + i * n))
                f.expected[i * 4 + 3] = 0;
        return f;
    };
    // Pixel 6 repeats pixel 0 so that the key is met twice.
    auto repeatFirst = [](int i, S& s, E& e) {
        // Without this repeat no other pixel would share the colour of pixel 0, and a decoder that
        // cleared the first match alone would pass.
        const int j = i == 6 ? 0 : i;
        s.insert(s.end(), {red(j), green(j), blue(j)});
        push(e, red(j), green(j), blue(j), 255);
    };
    auto greyRepeatFirst = [](int i, S& s, E& e) {
        const int j = i == 6 ? 0 : i;
        s.push_back(red(j));
        push(e, red(j), red(j), red(j), 255);
    };
    return {
        fixture("RGB", PNG_COLOR_TYPE_RGB, 8, false, rgb8),
        fixture("RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, rgba8),
        fixture("grey", PNG_COLOR_TYPE_GRAY, 8, false, grey(8)),
        fixture("grey of 4 bits", PNG_COLOR_TYPE_GRAY, 4, false, grey(4)),
        fixture("grey of 1 bit", PNG_COLOR_TYPE_GRAY, 1, false, grey(1)),
        fixture("grey+alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, greyAlpha8),
        paletted(fixture("paletted", PNG_COLOR_TYPE_PALETTE, 8, false, none), 4, false),
        paletted(fixture("paletted with tRNS", PNG_COLOR_TYPE_PALETTE, 8, false, none), 4, true),
        paletted(fixture("paletted of 2 bits with tRNS", PNG_COLOR_TYPE_PALETTE, 2, false, none), 2, true),
        keyed(fixture("RGB with a tRNS key", PNG_COLOR_TYPE_RGB, 8, false, repeatFirst)),
        keyed(fixture("grey with a tRNS key", PNG_COLOR_TYPE_GRAY, 8, false, greyRepeatFirst)),
        fixture("RGB of 16 bits", PNG_COLOR_TYPE_RGB, 16, false, rgb16),
        fixture("RGBA of 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, rgba16),
        fixture("grey of 16 bits", PNG_COLOR_TYPE_GRAY, 16, false, grey16),
        fixture("grey+alpha of 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, greyAlpha16),
        fixture("interlaced RGB", PNG_COLOR_TYPE_RGB, 8, true, rgb8),
        fixture("interlaced RGBA of 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, true, rgba16),
        paletted(fixture("interlaced paletted with tRNS", PNG_COLOR_TYPE_PALETTE, 4, true, none), 4, true),
    };
}

// What the desktop's image library decodes the bytes to, as RGBA bytes.
std::vector<uint8_t> libraryRGBA(const std::string& bytes) {
    Magick::Image image;
    image.read(Magick::Blob(bytes.data(), bytes.size()));
    std::vector<uint8_t> out((size_t)image.columns() * image.rows() * 4);
    // Asking for "RGBA" as CharPixel gives four bytes a pixel whatever the file's own channels and
    // depth, hence the factor 4 in the buffer's size.
    image.write(0, 0, image.columns(), image.rows(), "RGBA", Magick::CharPixel, out.data());
    return out;
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a test reads the file back.
    std::ofstream(path, std::ios::binary) << bytes;
}

class ImageFile : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, as Magick++ has to be initialised before its
    // images are used.
    static void SetUpTestSuite() { Magick::InitializeMagick(nullptr); }
    TempDir dir{"zk-imagefile"};
    std::string at(const char* name) const { return dir.string() + "/" + name; }
};

TEST_F(ImageFile, EveryKindOfPngBecomesTheSameRGBA) {
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        const std::string bytes = pngBytes(f.layout);
        EXPECT_EQ(zktoolkit::imageFormat(bytes), "PNG");
        int w = 0, h = 0;
        std::string reason;
        ASSERT_TRUE(zktoolkit::imageSize(bytes, &w, &h, &reason)) << reason;
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        ZPixels p;
        // ASSERT leaves the whole test, so the fixtures after a failing one are not tried; the
        // trace names the one that failed.
        ASSERT_TRUE(zktoolkit::decodeImage(bytes, &p, &reason)) << reason;
        EXPECT_EQ(p.width, kW);
        EXPECT_EQ(p.height, kH);
        EXPECT_EQ(p.rgba, f.expected);
        // 8 bits a channel or fewer: the pixels the image library gave the
        // toolkit before, byte for byte.
        // (The library leaves an RGB image's tRNS key colour opaque; the PNG
        // rules, and the module, make it transparent.)
        if (f.layout.bitDepth <= 8 && std::string(f.name) != "RGB with a tRNS key") {
            EXPECT_EQ(libraryRGBA(bytes), f.expected) << "the image library's";
        }
    }
}

TEST_F(ImageFile, LoadReadsTheFileAndTheOtherFormatsGoThroughTheImageLibrary) {
    Fixture rgba = fixtures()[1];
    writeFile(at("rgba.png"), pngBytes(rgba.layout));
    ZPixels p;
    std::string reason;
    ASSERT_TRUE(zktoolkit::loadImage(at("rgba.png"), &p, &reason)) << reason;
    EXPECT_EQ(p.rgba, rgba.expected);

    // Lossless formats give the picture back exactly; JPEG only its size.
    Magick::Image opaque;
    const std::string png = pngBytes(fixtures()[0].layout);
    opaque.read(Magick::Blob(png.data(), png.size()));
    for (const char* format : {"GIF", "BMP", "TIFF", "WEBP", "JPEG"}) {
        SCOPED_TRACE(format);
        // A fresh copy for each format keeps the palette reduction done for GIF out of the formats
        // that follow.
        Magick::Image copy(opaque);
        copy.magick(format);
        // WebP compresses with loss unless told otherwise, and the exact comparison below would
        // then fail.
        if (std::string(format) == "WEBP") copy.defineValue("webp", "lossless", "true");
        if (std::string(format) == "GIF") copy.quantizeColors(256);
        Magick::Blob blob;
        copy.write(&blob);
        // The length is passed because image data contains zero bytes, which would end a plain C
        // string early.
        std::string bytes((const char*)blob.data(), blob.length());
        EXPECT_EQ(zktoolkit::imageFormat(bytes), format);
        int w = 0, h = 0;
        ASSERT_TRUE(zktoolkit::imageSize(bytes, &w, &h, &reason)) << reason;
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        ASSERT_TRUE(zktoolkit::decodeImage(bytes, &p, &reason)) << reason;
        ASSERT_EQ(p.width, kW);
        ASSERT_EQ(p.height, kH);
        EXPECT_EQ(p.at(0, 0)[3], 255);
        // GIF is left out along with JPEG because its colours went through quantizeColors. For the
        // others, p still holds the previous picture before decoding, so equality also shows that
        // decodeImage replaced it.
        if (std::string(format) != "GIF" && std::string(format) != "JPEG") {
            EXPECT_EQ(p.rgba, fixtures()[0].expected);
        }
    }
}

TEST_F(ImageFile, WhatIsNoImageGetsItsOwnOneLineReason) {
    const std::string png = pngBytes(fixtures()[1].layout);
    std::string damaged = png;
    // The length stays the same, so the file must be reported as damaged and not as cut short.
    damaged[damaged.size() / 2] ^= 0x55; // inside the image data: its check fails
    writeFile(at("empty.png"), "");
    writeFile(at("cut.png"), png.substr(0, png.size() / 2));
    // Twenty bytes hold the 8-byte signature, the first chunk's length and type, and the width;
    // the height is already missing.
    writeFile(at("header.png"), png.substr(0, 20));
    writeFile(at("damaged.png"), damaged);
    writeFile(at("text.png"), "not an image\n");
    // These bytes are enough to recognise a JPEG but hold no picture, so the reason names the
    // format instead of "not an image".
    writeFile(at("cut.jpg"), "\xff\xd8\xff");
    std::filesystem::create_directory(at("folder.png"));
    struct Case {
        std::string path, reason;
    } cases[] = {
        {at("missing.png"), "no such file"},
        {at("missing/below.png"), "no such file"},
        {at("empty.png"), "an empty file"},
        {at("cut.png"), "a PNG file cut short"},
        {at("header.png"), "a PNG file cut short"},
        {at("damaged.png"), "a damaged PNG file"},
        {at("text.png"), "not an image (not a PNG, JPEG, GIF, BMP, TIFF or WebP file)"},
        {at("cut.jpg"), "a damaged JPEG file"},
        {at("folder.png"), "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The picture and reason are new for each case, so neither can carry over from the one
        // before.
        ZPixels p;
        std::string reason;
        EXPECT_FALSE(zktoolkit::loadImage(c.path, &p, &reason));
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(p.width, 0) << "nothing given back";
    }
}

TEST_F(ImageFile, PngWrittenReadsBackTheSamePixels) {
    Fixture rgba = fixtures()[1];
    ZPixels p(kW, kH);
    p.rgba = rgba.expected;
    ZPixels opaque(kW, kH);
    opaque.rgba = fixtures()[0].expected;
    // Both pictures go to the same path, so the second round also checks that saving replaces an
    // existing file.
    for (const ZPixels* picture : {&p, &opaque}) {
        std::string reason;
        ASSERT_TRUE(zktoolkit::savePng(at("saved"), *picture, &reason)) << reason; // PNG, any name
        ZPixels back;
        ASSERT_TRUE(zktoolkit::loadImage(at("saved"), &back, &reason)) << reason;
        EXPECT_EQ(back.rgba, picture->rgba);
    }
    std::string reason;
    EXPECT_FALSE(zktoolkit::savePng(at("no/such/folder.png"), p, &reason));
    // Tests the beginning alone, since the text in the parentheses is not fixed here.
    EXPECT_EQ(reason.rfind("cannot write the file (", 0), 0u) << reason;
    ZPixels wrong(2, 3);
    // A 2 by 3 picture needs 2 * 3 * 4 = 24 bytes. The mismatch must be noticed before the file is
    // created, as the check for wrong.png below requires.
    wrong.rgba.resize(5);
    EXPECT_FALSE(zktoolkit::saveImage(at("wrong.png"), wrong, &reason));
    EXPECT_EQ(reason, "the picture's bytes do not match its size");
    EXPECT_FALSE(std::filesystem::exists(at("wrong.png")));
    // Another suffix: the format it names, on the desktop.
    ASSERT_TRUE(zktoolkit::saveImage(at("saved.bmp"), opaque, &reason)) << reason;
    ZPixels bmp;
    ASSERT_TRUE(zktoolkit::loadImage(at("saved.bmp"), &bmp, &reason)) << reason;
    EXPECT_EQ(bmp.rgba, opaque.rgba);
}

} // namespace
