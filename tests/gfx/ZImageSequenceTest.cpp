/*
 * Checks a numbered image sequence: which file each position stands for, when files are loaded,
 * and which name patterns and ranges are refused. The tests write small PNG files whose red value
 * encodes their number, then read a loaded frame's colour to see which file it came from.
 * Construction loads only the first frame, stepping moves the position without loading, and
 * drawing loads what is still needed up to that position. A refused pattern or range is recognised
 * by std::invalid_argument, which keeps it apart from a file that fails to load.
 */
#include <gtest/gtest.h>

#include "zgl/zgl.h"
#include <Magick++.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "gfx/ZImage.h"
#include "gfx/ZImageSequence.h"
#include "tests/support/GLFixture.h"
#include "shell/shell.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Frame n of a test sequence is a 4 x 4 image of red n * 20.
int redOf(int n) {
    // Up to n = 12 (red 240) the value fits a colour byte; the frames written here stop at 10 (red
    // 200).
    return n * 20;
}

class ZImageSequenceTest : public GLTest {
  protected:
    static void SetUpTestSuite() { Magick::InitializeMagick(nullptr); }

    fs::path dir;

    void SetUp() override {
        GLTest::SetUp();
        dir = makeTempDir("zkseq");
    }
    void TearDown() override {
        fs::remove_all(dir);
        GLTest::TearDown();
    }

    std::string writeFrame(const std::string& name, int n) {
        std::string path = (dir / name).string();
        // Blue is full in every frame, so a drawn frame stands out from a black background
        // whatever its red.
        Magick::Image image(Magick::Geometry(4, 4), Magick::ColorRGB(redOf(n) / 255.0, 0, 1));
        image.magick("PNG"); // also for names without a suffix
        image.write(path);
        return path;
    }

    // Files frames/001.png .. frames/010.png; returns the pattern.
    std::string writeTen() {
        fs::create_directory(dir / "frames");
        char name[32];
        for (int n = 1; n <= 10; n++) {
            std::snprintf(name, sizeof name, "frames/%03d.png", n);
            writeFrame(name, n);
        }
        // The %03d stays unfilled here: the sequence puts the numbers in itself.
        return (dir / "frames/%03d.png").string();
    }

    // The file number a loaded frame came from, by its colour.
    static int numberOf(ZImage* frame) {
        // Pixel (1, 1), entry 5 of the 4 x 4 image. Adding 0.5 rounds to the nearest number, so
        // small colour errors do no harm: red 138 gives 6.9 + 0.5, cut to 7.
        const ZImagePixel& c = frame->pixels[1 * frame->columns() + 1];
        return (int)(c.red / 20.0 + 0.5);
    }
};

TEST_F(ZImageSequenceTest, ConstructionLoadsOnlyFrameZero) {
    // The end of the range is excluded: 1 to 11 is files 1 to 10, and the frame number is first +
    // index.
    ZImageSequence seq(writeTen().c_str(), 1, 11);
    EXPECT_EQ(seq.frameCount, 10);
    EXPECT_EQ(seq.first, 1);
    EXPECT_EQ(seq.index, 0);
    EXPECT_EQ(seq.frameNumber, 1);
    EXPECT_EQ(seq.loops, 0);
    ASSERT_EQ(seq.frames.size(), 1u);
    EXPECT_EQ(numberOf(seq.frames[0]), 1);
}

TEST_F(ZImageSequenceTest, StepWrapsAfterTheLastFrameAndCountsLoops) {
    ZImageSequence seq(writeTen().c_str(), 1, 11);
    for (int i = 0; i < 9; i++)
        seq.step();
    EXPECT_EQ(seq.index, 9);
    EXPECT_EQ(seq.frameNumber, 10);
    EXPECT_EQ(seq.loops, 0);
    EXPECT_EQ(seq.frames.size(), 1u); // stepping loads nothing
    seq.step();
    EXPECT_EQ(seq.index, 0);
    EXPECT_EQ(seq.frameNumber, 1);
    EXPECT_EQ(seq.loops, 1);
}

TEST_F(ZImageSequenceTest, StepBackWrapsToTheLastFrameAndDrawLoadsInOrder) {
    ZImageSequence seq(writeTen().c_str(), 1, 11);
    // Going back over the start does not lower the loop count, which stays at 0.
    seq.stepBack();
    EXPECT_EQ(seq.index, 9);
    EXPECT_EQ(seq.frameNumber, 10);
    EXPECT_EQ(seq.loops, 0);

    zgl::clearColor(0, 0, 0, 1);
    zgl::clear(zgl::COLOR_BUFFER_BIT);
    zgl::color4f(1, 1, 1, 1);
    inFrame([&] {
        zgl::translatef(100, 100, 0);
        // The scale applies to the square before the translation, so the frame covers 100 to 150
        // on both axes: (125, 125) is its middle and (160, 125) lies 10 pixels beside it.
        zgl::scalef(50, 50, 1); // drawList draws the unit square
        seq.draw();
    });

    ASSERT_EQ(seq.frames.size(), 10u);
    for (int k = 0; k < 10; k++)
        EXPECT_EQ(numberOf(seq.frames[k]), k + 1) << "entry " << k;
    std::vector<int> inside = pixelAt(125, 125), outside = pixelAt(160, 125);
    EXPECT_NEAR(inside[0], redOf(10), 2);
    EXPECT_NEAR(inside[2], 255, 2);
    EXPECT_EQ(outside, (std::vector<int>{0, 0, 0}));

    seq.stepBack(); // already loaded: nothing more
    seq.draw();
    EXPECT_EQ(seq.frames.size(), 10u);
    EXPECT_EQ(seq.index, 8);
}

TEST_F(ZImageSequenceTest, AMissingFrameStopsLoadingThereAndKeepsTheOnesBefore) {
    std::string pattern = writeTen();
    fs::remove(dir / "frames/005.png");
    ZImageSequence seq(pattern.c_str(), 1, 11);
    // Six steps reach index 6, file 7, so the draw has to load files 2 to 7 and meets the gap at 5
    // on the way.
    for (int i = 0; i < 6; i++)
        seq.step();
    EXPECT_THROW(seq.draw(), std::exception);
    ASSERT_EQ(seq.frames.size(), 4u); // files 1 to 4, loaded in order, nothing after 5
    EXPECT_EQ(numberOf(seq.frames[3]), 4);
    writeFrame("frames/005.png", 5); // the next draw carries on
    seq.draw();
    EXPECT_EQ(seq.frames.size(), 7u);
    EXPECT_EQ(numberOf(seq.frames[6]), 7);
}

TEST_F(ZImageSequenceTest, LoadAgainStartsOverAndARefusedLoadChangesNothing) {
    std::string pattern = writeTen();
    ZImageSequence seq(pattern.c_str(), 1, 11);
    seq.step();
    seq.step();
    seq.draw();
    ASSERT_EQ(seq.frames.size(), 3u);
    // A second load drops the three frames held and loads file 4 at once as the new entry 0.
    seq.load(pattern.c_str(), 4, 7);
    EXPECT_EQ(seq.frameCount, 3);
    EXPECT_EQ(seq.index, 0);
    EXPECT_EQ(seq.frameNumber, 4);
    ASSERT_EQ(seq.frames.size(), 1u);
    EXPECT_EQ(numberOf(seq.frames[0]), 4);

    // One bad pattern and one reversed range: both have to be refused before the count, pattern or
    // frames are touched.
    EXPECT_THROW(seq.load("%s", 1, 5), std::invalid_argument);
    EXPECT_THROW(seq.load(pattern.c_str(), 5, 1), std::invalid_argument);
    EXPECT_EQ(seq.frameCount, 3);
    EXPECT_STREQ(seq.pattern, pattern.c_str());
    ASSERT_EQ(seq.frames.size(), 1u);
    EXPECT_EQ(numberOf(seq.frames[0]), 4);
}

TEST_F(ZImageSequenceTest, AMissingFirstFrameFailsConstruction) {
    std::string pattern = (dir / "none%d.png").string();
    EXPECT_THROW(ZImageSequence(pattern.c_str(), 0, 3), std::exception);
}

TEST_F(ZImageSequenceTest, WithOneFrameEveryStepLoops) {
    ZImageSequence seq(writeTen().c_str(), 3, 4);
    for (int i = 1; i <= 3; i++) {
        seq.step();
        EXPECT_EQ(seq.index, 0);
        EXPECT_EQ(seq.frameNumber, 3);
        EXPECT_EQ(seq.loops, i);
    }
    seq.stepBack();
    EXPECT_EQ(seq.index, 0);
    EXPECT_EQ(seq.loops, 3);
}

TEST_F(ZImageSequenceTest, AcceptedPatternsNameTheFilesAsPrintfWould) {
    // Each file name is what printf makes of the pattern and number: %% is a plain percent sign,
    // so p%%%03d.png with 7 is p%007.png, and %-3x pads 10 to "a" and two spaces.
    struct Case {
        const char* pattern;
        int number;
        const char* file;
    } cases[] = {
        {"p%%%03d.png", 7, "p%007.png"}, {"h%-3x_.png", 10, "ha  _.png"},
        {"n%.2i.png", 7, "n07.png"},     {"s%+d.png", 7, "s+7.png"},
        {"o%#o.png", 8, "o010.png"},     {"%d", 7, "7"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        writeFrame(c.file, c.number);
        std::string pattern = (dir / c.pattern).string();
        ZImageSequence seq(pattern.c_str(), c.number, c.number + 1);
        ASSERT_EQ(seq.frames.size(), 1u);
        EXPECT_EQ(numberOf(seq.frames[0]), c.number);
        EXPECT_STREQ(seq.pattern, pattern.c_str());
    }
}

// The message of the std::invalid_argument the constructor throws, or "".
std::string refusal(const char* pattern, int first, int last) {
    // Success and other exceptions both give "", so a pattern that is wrongly accepted and then
    // fails on its missing file still fails the test.
    try {
        ZImageSequence seq(pattern, first, last);
    } catch (const std::invalid_argument& e) {
        return e.what();
    } catch (...) {
        return "";
    }
    return "";
}

TEST_F(ZImageSequenceTest, RefusesPatternsThatAreNotOneIntegerConversion) {
    // These have no conversion (%%d is only text), more than one, one that is not for a plain int,
    // or one that takes further arguments, as the star does.
    const char* refused[] = {
        "frames.png", "%s.png",   "%d%d.png", "%d_%x.png", "%n.png",   "%ld.png", "%hd.png",
        "%*d.png",    "%1$d.png", "%.*d",     "%f.png",    "%p.png",   "100%",    "%5%%d",
        "%#d.png",    "%c",       "%%d.png",  "%lld",      "% *d.png", "%q",
    };
    for (const char* p : refused) {
        SCOPED_TRACE(p);
        std::string message = refusal(p, 1, 2);
        EXPECT_NE(message.find(std::string("\"") + p + "\""), std::string::npos) << message;
    }
    // Null is tested apart because the loop builds a std::string from each pattern.
    EXPECT_NE(refusal(nullptr, 1, 2), "");
}

TEST_F(ZImageSequenceTest, RefusesAnEmptyOrOverflowingRange) {
    std::string pattern = writeTen();
    struct Case {
        // The last two ranges are in order, but their counts do not fit an int: INT_MAX - (-1) is
        // 2147483648, one too many.
        int first, last;
    } cases[] = {{5, 5}, {5, 4}, {0, -10}, {INT_MIN, INT_MAX}, {-1, INT_MAX}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " to " << c.last);
        std::string message = refusal(pattern.c_str(), c.first, c.last);
        EXPECT_NE(message.find(std::to_string(c.first)), std::string::npos) << message;
        EXPECT_NE(message.find(std::to_string(c.last)), std::string::npos) << message;
    }
}

TEST_F(ZImageSequenceTest, RefusesNamesThatDoNotFit512Bytes) {
    // 505 letters and five digits fit 511 characters until the numbers
    // reach seven digits.
    std::string prefix(505, 'a');
    std::string pattern = prefix + "%05d";
    try {
        // The largest number is 999999, so the longest name is 505 + 6 = 511 characters, which
        // leaves one byte for the terminator.
        ZImageSequence seq(pattern.c_str(), 0, 1000000); // names fit: only the file is missing
        ADD_FAILURE() << "no frame 0 to load";
    } catch (const std::invalid_argument& e) {
        ADD_FAILURE() << e.what();
    } catch (const std::exception&) {
    }
    // Here 9999999 makes 512 characters, with no room for the terminator.
    EXPECT_NE(refusal(pattern.c_str(), 0, 10000000).find("9999999"), std::string::npos);
    // The longest name can be at the low end: the minus sign makes -100000 seven characters long.
    EXPECT_NE(refusal(pattern.c_str(), -100000, 10).find("-100000"), std::string::npos);
    EXPECT_NE(refusal("%999999999999d", 0, 1), "");

    std::string tooLong = std::string(600, 'b') + "%d";
    EXPECT_NE(refusal(tooLong.c_str(), 0, 1), "");
}

} // namespace
