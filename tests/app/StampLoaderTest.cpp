#include <gtest/gtest.h>

#include <Magick++.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/Global.h"
#include "gfx/ZImage.h"
#include "gfx/ZelkFont.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"
#include "draw/media.h"
#include "shell/shell.h"

namespace fs = std::filesystem;

namespace {

// A working directory holding a copy of the build's stamp images, one of
// which a test then breaks; the painter is constructed there in a child
// process that must end with status 1 and one line naming the file. Fonts
// that do not load there leave the painter running.
class StampLoaderTest : public GLTest {
  protected:
    fs::path dir;

    static void SetUpTestSuite() { Magick::InitializeMagick(nullptr); }

    void SetUp() override {
        // The child runs the test again from the start in a fresh process,
        // so it gets its own GL context rather than a forked one.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        GLTest::SetUp();
        dir = makeTempDir("zkstamps");
        fs::create_directories(dir / "media");
        for (const char* set : {"blots", "stars"})
            fs::copy(fs::path("media") / set, dir / "media" / set, fs::copy_options::recursive);
    }

    void TearDown() override {
        zktoolkit::setMediaDirectory("media");
        fs::remove_all(dir);
        GLTest::TearDown();
    }

    void writeText(const std::string& name, const std::string& text) {
        std::FILE* f = std::fopen((dir / name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }

    void constructPainterThere() {
        if (chdir(dir.c_str()) != 0) std::_Exit(2);
        instance = new Global();
        std::_Exit(0); // not reached when a stamp is broken
    }
};

// The whole of standard error: one line naming the file, then the reason.
std::string oneLineNaming(const std::string& file, const std::string& reason) {
    return "^vux: cannot load stamp image \"" + file + "\": " + reason + "[^\n]*\n$";
}

TEST_F(StampLoaderTest, MissingImageEndsWithStatus1NamingIt) {
    fs::remove(dir / "media/blots/03.png");
    EXPECT_EXIT(constructPainterThere(), ::testing::ExitedWithCode(1),
                oneLineNaming("media/blots/03\\.png", ".*"));
}

// Wherever the program found its media, the line names the file by the
// path it was opened with.
TEST_F(StampLoaderTest, AnImageMissingInTheMediaDirectoryTheProgramNamedIsNamedByItsPath) {
    fs::remove(dir / "media/blots/03.png");
    zktoolkit::setMediaDirectory((dir / "media").string());
    // The child process runs the test again, in a temporary directory of
    // its own.
    std::string pattern;
    for (char c : dir.parent_path().string())
        pattern += c == '.' ? std::string("\\.") : std::string(1, c);
    pattern += "/zkstamps-[^/\"]*/media/blots/03\\.png";
    EXPECT_EXIT(
        {
            instance = new Global(); // from the test's own working directory
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), oneLineNaming(pattern, ".*"));
}

TEST_F(StampLoaderTest, FileThatIsNotAnImageEndsWithStatus1) {
    writeText("media/stars/05.png", "these are not the pixels you are looking for\n");
    EXPECT_EXIT(constructPainterThere(), ::testing::ExitedWithCode(1),
                oneLineNaming("media/stars/05\\.png", ".+"));
}

TEST_F(StampLoaderTest, TruncatedImageEndsWithStatus1) {
    fs::path path = dir / "media/stars/09.png";
    fs::resize_file(path, 200);
    EXPECT_EXIT(constructPainterThere(), ::testing::ExitedWithCode(1),
                oneLineNaming("media/stars/09\\.png", ".+"));
}

TEST_F(StampLoaderTest, ImageTooLargeForATextureEndsWithStatus1) {
    Magick::Image big(Magick::Geometry(2000, 10), Magick::Color("white"));
    big.write((dir / "media/blots/00.png").string());
    EXPECT_EXIT(constructPainterThere(), ::testing::ExitedWithCode(1),
                oneLineNaming("media/blots/00\\.png", "its size of 2000 x 10 pixels"));
}

TEST_F(StampLoaderTest, ImageTooSmallForATextureEndsWithStatus1) {
    Magick::Image dot(Magick::Geometry(1, 1), Magick::Color("white"));
    dot.write((dir / "media/stars/00.png").string());
    EXPECT_EXIT(constructPainterThere(), ::testing::ExitedWithCode(1),
                oneLineNaming("media/stars/00\\.png", "its size of 1 x 1 pixels"));
}

TEST_F(StampLoaderTest, IntactImagesLoadInFileOrder) {
    EXPECT_EXIT(constructPainterThere(), ::testing::ExitedWithCode(0), "");
    Global* g = instance = new Global();
    ASSERT_EQ(g->blots.size(), 10u);
    ASSERT_EQ(g->stars.size(), 10u);
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(g->blots[i]->getNextHighestGLTexSize(), 256);
        EXPECT_NE(g->stars[i]->displayList, 0u);
    }
    char name[32];
    std::snprintf(name, sizeof name, "media/stars/%02d.png", 7);
    EXPECT_EQ(g->stars[7]->fileName(), name);
    std::snprintf(name, sizeof name, "media/blots/%02d.png", 0);
    EXPECT_EQ(g->blots[0]->fileName(), name);
}

// A font that does not load gives its own message on standard output and
// the painter's line on standard error naming the file and what goes
// missing; the painter runs on.
TEST_F(StampLoaderTest, AFontThatDoesNotLoadIsNamedOnStandardError) {
    fs::create_directories(dir / "media/fonts");
    fs::copy("media/fonts/stencil.ttf", dir / "media/fonts/stencil.ttf");
    writeText("media/fonts/script.ttf", "not a font\n");
    // media/usethis.ttf, the shared font of the logo, is missing; an earlier
    // test in this process may have made it already.
    zktoolkit::releaseSharedFont();
    fs::path home = fs::current_path();
    fs::current_path(dir);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    _execute_frame(); // the shared font, then the painter
    std::string err = testing::internal::GetCapturedStderr();
    std::string out = testing::internal::GetCapturedStdout();
    fs::current_path(home);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->fonts.size(), 2u);
    EXPECT_EQ(err, "vux: cannot load the font media/usethis.ttf (No such file or directory): the "
                   "logo will be missing\n"
                   "vux: cannot load the font media/fonts/script.ttf (not a font file that can be "
                   "read): text set in it will be missing\n");
    EXPECT_NE(out.find("error opening font"), std::string::npos) << out;
    EXPECT_NE(out.find("font format is unsupported"), std::string::npos) << out;
}

} // namespace
