// Saving the picture: the s and F12 keys save exactly the frame that is
// shown next, under a new name every time, and a save that fails says so in
// one line while the program paints on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Global.h"
#include "path/ZPath.h"
#include "tests/support/GLFixture.h"
#include "shell/input.h"
#include "output/pictures.h"
#include "draw/messages.h"
#include "shell/shell.h"
#include "tests/support/PngFile.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

// w x h opaque red pixels.
ZPixels redPixels(int w, int h) {
    ZPixels p(w, h);
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        p.rgba[i] = 255;
        p.rgba[i + 3] = 255;
    }
    return p;
}

class SavePicture : public GLTest {
  protected:
    std::string dir;

    void SetUp() override {
        GLTest::SetUp();
        useSize(320, 200);
        dir = makeTempDir("vux-saves").string();
        setenv("VUX_SAVE_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        for (const std::string& f : filesIn(dir))
            std::remove((dir + "/" + f).c_str());
        rmdir(dir.c_str());
        unsetenv("VUX_SAVE_DIR");
        GLTest::TearDown();
    }
    // The painter, a stroke begun and still being drawn.
    void paintSomething() {
        _execute_frame();
        _execute_frame();
        mouseFunc(0, 0, 40, 40);
        for (int i = 0; i < 12; i++) {
            mouseMotionFunc(40 + 20 * i, 40 + 9 * i);
            _execute_frame();
        }
    }
};

TEST_F(SavePicture, TheKeySavesExactlyTheNextFrameShown) {
    paintSomething();
    std::vector<uint8_t> before = readRGB();
    keyboardDown('s', 100, 100);
    EXPECT_TRUE(filesIn(dir).empty()); // nothing yet: the frame is still to come
    testing::internal::CaptureStdout();
    mouseMotionFunc(300, 180); // the stroke grows in that frame
    _execute_frame();
    zktoolkit::finishSaves(); // written on the saver's thread
    std::string out = testing::internal::GetCapturedStdout();
    std::vector<uint8_t> shown = readRGB();

    std::vector<std::string> files = filesIn(dir);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(out, dir + "/" + files[0] + "\n");
    EXPECT_EQ(files[0].size(), std::string("vux-YYYYMMDD-HHMMSS.png").size()) << files[0];
    EXPECT_EQ(files[0].rfind("vux-", 0), 0u);
    int w = 0, h = 0;
    std::vector<uint8_t> saved = pngRGB(dir + "/" + files[0], &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_TRUE(saved == shown) << "the saved picture is not the frame that was shown";
    EXPECT_FALSE(saved == before) << "the saved picture is the frame before the key";

    _execute_frame(); // one press, one picture
    EXPECT_EQ(filesIn(dir).size(), 1u);
}

TEST_F(SavePicture, PressesBeforeOneFrameShareItsFileAndEachFrameGetsItsOwn) {
    paintSomething();
    testing::internal::CaptureStdout();
    for (int i = 0; i < 130; i++) // a burst before one frame: one picture of it
        keyboardDown('s', 0, 0);
    _execute_frame();
    zktoolkit::finishSaves();
    EXPECT_EQ(filesIn(dir).size(), 1u);
    for (int i = 0; i < 5; i++) { // a press before each of five frames: five more
        specialFunc(12, 0, 0);
        _execute_frame();
    }
    zktoolkit::finishSaves();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(filesIn(dir).size(), 6u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 6) << out;
}

TEST_F(SavePicture, OnlyTheCharacterSAndTheSpecialKeyF12Save) {
    paintSomething();
    struct Case {
        const char* name;
        void (*press)();
        bool saves;
    } cases[] = {
        {"s", [] { keyboardDown('s', 0, 0); }, true},
        {"F12", [] { specialFunc(12, 0, 0); }, true},
        {"right Ctrl (special 115)", [] { specialFunc(115, 0, 0); }, false},
        {"S", [] { keyboardDown('S', 0, 0); }, false},
        {"Ctrl-L (character 12)", [] { keyboardDown(12, 0, 0); }, false},
        {"s released", [] { keyboardUp('s', 0, 0); }, false},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        c.press();
        _execute_frame();
        zktoolkit::finishSaves();
        testing::internal::GetCapturedStdout();
        if (c.saves) count++;
        EXPECT_EQ(filesIn(dir).size(), count) << c.name;
    }
}

// Pictures are named after the program (a sketch's own name once run() has
// set it), or after the name given for them, as vux gives "vux".
TEST_F(SavePicture, NamesFollowTheProgramOrTheNameGiven) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_hour = 3;
    t.tm_min = 4;
    t.tm_sec = 5;
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    struct Case {
        const char* argv0;   // the program's name
        const char* picture; // setPictureName's
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, "vux-20240102-030405.png"}, // before run() names the program
        {"/home/me/sketches/swarm", nullptr, "swarm-20240102-030405.png"},
        {"/home/me/sketches/swarm", "", "swarm-20240102-030405.png"},
        {"/usr/bin/renamed", "vux", "vux-20240102-030405.png"},
    };
    for (const Case& c : cases) {
        zktoolkit::setProgramName(c.argv0);
        zktoolkit::setPictureName(c.picture);
        EXPECT_EQ(zktoolkit::pictureName(when, 1), c.expected);
    }
    zktoolkit::setProgramName("vux");
    zktoolkit::setPictureName("swarm");
    std::string path = zktoolkit::savePicture(redPixels(2, 2), dir, when);
    EXPECT_EQ(path, dir + "/swarm-20240102-030405.png");
    for (const char* bad : {"a/b", "/", ".", ".."})
        EXPECT_THROW(zktoolkit::setPictureName(bad), std::invalid_argument) << bad;
    zktoolkit::setPictureName(nullptr);
}

TEST_F(SavePicture, NamesNeverCollideAndNoFileIsReplaced) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    t.tm_isdst = -1;
    std::time_t when = std::mktime(&t);
    EXPECT_EQ(zktoolkit::pictureName(when, 1), "vux-20240305-070809.png");
    EXPECT_EQ(zktoolkit::pictureName(when, 2), "vux-20240305-070809-2.png");

    ZPixels image = redPixels(4, 3);
    // Someone else's file already has the first name.
    { std::ofstream(dir + "/vux-20240305-070809.png") << "keep"; }
    std::vector<std::string> paths;
    for (int i = 0; i < 3; i++)
        paths.push_back(zktoolkit::savePicture(image, dir, when));
    EXPECT_EQ(paths, (std::vector<std::string>{dir + "/vux-20240305-070809-2.png",
                                               dir + "/vux-20240305-070809-3.png",
                                               dir + "/vux-20240305-070809-4.png"}));
    std::ifstream kept(dir + "/vux-20240305-070809.png");
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, "keep");
    int w = 0, h = 0;
    std::vector<uint8_t> px = pngRGB(paths[2], &w, &h);
    EXPECT_EQ(w, 4);
    EXPECT_EQ((int)px[0], 255);
    EXPECT_EQ((int)px[1], 0);

    // A relative directory is printed as an absolute path.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string rel = "vux-saves-relative-" + std::to_string(getpid());
    ASSERT_EQ(mkdir(rel.c_str(), 0777), 0);
    std::string path = zktoolkit::savePicture(image, rel + "/", when);
    EXPECT_EQ(path, std::string(cwd) + "/" + rel + "/vux-20240305-070809.png");
    std::remove(path.c_str());
    rmdir(rel.c_str());
}

TEST_F(SavePicture, PicturesGoToTheCurrentDirectoryWithoutTheVariable) {
    unsetenv("VUX_SAVE_DIR");
    EXPECT_EQ(zktoolkit::pictureDirectory(), ".");
    setenv("VUX_SAVE_DIR", "", 1);
    EXPECT_EQ(zktoolkit::pictureDirectory(), ".");
    setenv("VUX_SAVE_DIR", "/somewhere", 1);
    EXPECT_EQ(zktoolkit::pictureDirectory(), "/somewhere");
}

// The pictures directory of a user's user-dirs.dirs (shell assignments,
// "$HOME/..." or absolute, in double quotes), else ~/Pictures.
TEST(UserPicturesDirectory, ReadsTheUsersDirectoriesFileElsePictures) {
    TempDir home("vux-home");
    const std::string h = home.string();
    ScopedEnv env;
    env.set("HOME", h);
    env.unset("XDG_CONFIG_HOME");
    struct Case {
        const char* file; // user-dirs.dirs, null for none
        std::string dir;
    } cases[] = {
        {nullptr, h + "/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", h + "/Bilder"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/pictures/\"\n",
         "/srv/pictures"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", h},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", h + "/My \"Pics\""},
        // The last assignment counts, as when the file is sourced.
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", h + "/b"},
        // Nothing usable: comments, other keys, a relative path, no closing
        // quote, an empty file.
        {"# XDG_PICTURES_DIR=\"$HOME/no\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", h + "/Pictures"},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", h + "/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/open\n", h + "/Pictures"},
        {"XDG_PICTURES_DIR=$HOME/bare\n", h + "/Pictures"},
        {"", h + "/Pictures"},
    };
    std::filesystem::create_directories(home.path() / ".config");
    const std::string dirs = h + "/.config/user-dirs.dirs";
    for (const Case& c : cases) {
        std::remove(dirs.c_str());
        if (c.file) std::ofstream(dirs) << c.file;
        EXPECT_EQ(zktoolkit::userPicturesDirectory(), c.dir) << (c.file ? c.file : "no file");
    }
    // $XDG_CONFIG_HOME holds the file when it is an absolute path.
    TempDir config("vux-config");
    std::ofstream(config.path() / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/from/config\"\n";
    env.set("XDG_CONFIG_HOME", config.string());
    EXPECT_EQ(zktoolkit::userPicturesDirectory(), "/from/config");
    std::ofstream(dirs) << "XDG_PICTURES_DIR=\"$HOME/home-config\"\n";
    env.set("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(zktoolkit::userPicturesDirectory(), h + "/home-config");
    env.unset("HOME");
    EXPECT_EQ(zktoolkit::userPicturesDirectory(), "");
}

// The order xdg-user-dir PICTURES follows: user-dirs.dirs, sourced over the
// environment, then XDG_PICTURES_DIR of the environment; ~/Pictures where
// neither gives an absolute path. A relative value is ignored with one line.
// Where the values are usable, the script itself (when installed) agrees.
TEST(UserPicturesDirectory, FollowsXdgUserDirsOrderOverTheEnvironment) {
    TempDir home("vux-home");
    const std::string h = home.string();
    ScopedEnv env;
    env.unset("XDG_CONFIG_HOME");
    const std::string ignored = " is not an absolute path; ignored\n";
    const std::string dirs = h + "/.config/user-dirs.dirs";
    struct Case {
        const char* what;
        std::string homeVar;   // HOME
        const char* variable;  // XDG_PICTURES_DIR of the environment, null: unset
        const char* file;      // user-dirs.dirs, null for none
        std::string dir, line; // the directory, the line on standard error
        bool asTheScript;      // xdg-user-dir PICTURES gives dir too
    } cases[] = {
        {"the variable only", h, "/srv/var-only", nullptr, "/srv/var-only", "", true},
        {"the file only", h, nullptr, "XDG_PICTURES_DIR=\"$HOME/file-only\"\n", h + "/file-only",
         "", true},
        {"both: the file wins", h, "/srv/var", "XDG_PICTURES_DIR=\"$HOME/file\"\n", h + "/file", "",
         true},
        {"a file without it: the variable", h, "/srv/var", "XDG_MUSIC_DIR=\"$HOME/Music\"\n",
         "/srv/var", "", true},
        {"neither", h, nullptr, nullptr, h + "/Pictures", "", false},
        {"${HOME}", h, nullptr, "XDG_PICTURES_DIR=\"${HOME}/braced\"\n", h + "/braced", "", true},
        {"$HOME alone", h, "/srv/var", "XDG_PICTURES_DIR=\"$HOME\"\n", h, "", true},
        {"a longer name than $HOME", h, nullptr, "XDG_PICTURES_DIR=\"$HOMEx/y\"\n", h + "/Pictures",
         "vux: XDG_PICTURES_DIR of " + dirs + " \"$HOMEx/y\"" + ignored, false},
        {"a trailing slash", h, "/srv/slash/", nullptr, "/srv/slash", "", false},
        {"a relative variable", h, "rel-pictures", nullptr, h + "/Pictures",
         "vux: XDG_PICTURES_DIR \"rel-pictures\"" + ignored, false},
        {"a relative value in the file, over the variable", h, "/srv/var",
         "XDG_PICTURES_DIR=\"rel-in-file\"\n", h + "/Pictures",
         "vux: XDG_PICTURES_DIR of " + dirs + " \"rel-in-file\"" + ignored, false},
        {"a relative HOME", "rel-home-pictures", "/srv/var", nullptr, "/srv/var",
         "vux: HOME \"rel-home-pictures\"" + ignored, true},
        {"a relative HOME alone", "rel-home-alone", nullptr, nullptr, "",
         "vux: HOME \"rel-home-alone\"" + ignored, false},
    };
    std::filesystem::create_directories(home.path() / ".config");
    const bool script = std::system("test -x /usr/bin/xdg-user-dir") == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.set("HOME", c.homeVar);
        if (c.variable)
            env.set("XDG_PICTURES_DIR", c.variable);
        else
            env.unset("XDG_PICTURES_DIR");
        std::remove(dirs.c_str());
        if (c.file) std::ofstream(dirs) << c.file;
        testing::internal::CaptureStderr();
        EXPECT_EQ(zktoolkit::userPicturesDirectory(), c.dir);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        if (!script || !c.asTheScript) continue;
        FILE* p = popen("/usr/bin/xdg-user-dir PICTURES", "r");
        ASSERT_NE(p, nullptr);
        char said[4096] = "";
        if (!fgets(said, sizeof said, p)) said[0] = 0;
        pclose(p);
        EXPECT_EQ(std::string(said), c.dir + "\n") << "xdg-user-dir PICTURES";
    }
}

// Started from the menu, pictures go to the folder vux in the pictures
// directory, made with the directories above it on the first save;
// VUX_SAVE_DIR still names where they go.
TEST_F(SavePicture, FromTheMenuTheFirstSaveMakesTheFolderInThePictures) {
    TempDir home("vux-home");
    ScopedEnv env;
    env.set("HOME", home.string());
    env.unset("XDG_CONFIG_HOME");
    unsetenv("VUX_SAVE_DIR");
    const std::string folder = home.string() + "/Pictures/vux";
    zktoolkit::setStartedFromMenu(true);
    EXPECT_EQ(zktoolkit::pictureDirectory(), folder);
    EXPECT_TRUE(filesIn(home.string()).empty()) << "made before any save";
    paintSomething();
    keyboardDown('s', 0, 0);
    testing::internal::CaptureStdout();
    _execute_frame();
    zktoolkit::finishSaves();
    std::string out = testing::internal::GetCapturedStdout();
    std::vector<std::string> files = filesIn(folder);
    zktoolkit::setStartedFromMenu(false);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(out, folder + "/" + files[0] + "\n");

    zktoolkit::setStartedFromMenu(true);
    setenv("VUX_SAVE_DIR", dir.c_str(), 1);
    EXPECT_EQ(zktoolkit::pictureDirectory(), dir);
    zktoolkit::setStartedFromMenu(false);
    unsetenv("VUX_SAVE_DIR");
    EXPECT_EQ(zktoolkit::pictureDirectory(), ".");
}

// A pictures directory that cannot be made: one line, and painting goes on.
TEST_F(SavePicture, FromTheMenuAFolderThatCannotBeMadeSaysSoInOneLine) {
    TempDir home("vux-home");
    std::ofstream(home.path() / "Pictures") << "a file in the way\n";
    ScopedEnv env;
    env.set("HOME", home.string());
    env.unset("XDG_CONFIG_HOME");
    unsetenv("VUX_SAVE_DIR");
    zktoolkit::setStartedFromMenu(true);
    paintSomething();
    keyboardDown('s', 0, 0);
    testing::internal::CaptureStderr();
    _execute_frame();
    zktoolkit::finishSaves();
    std::string err = testing::internal::GetCapturedStderr();
    zktoolkit::setStartedFromMenu(false);
    EXPECT_EQ(err.rfind("vux: the picture was not saved: cannot make the directory " +
                            home.string() + "/Pictures/vux: ",
                        0),
              0u)
        << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

TEST_F(SavePicture, AFailedSaveSaysSoInOneLineAndPaintingGoesOn) {
    paintSomething();
    for (const char* bad : {"/nonexistent-vux-dir", "/dev/null"}) {
        setenv("VUX_SAVE_DIR", bad, 1);
        keyboardDown('s', 0, 0);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        _execute_frame();
        zktoolkit::finishSaves();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(
            err.rfind(std::string("vux: the picture was not saved: cannot create ") + bad + "/vux-",
                      0),
            0u)
            << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
    // The painter goes on painting, and the next save works.
    size_t points = instance->paths.back()->points.size();
    _execute_frame();
    EXPECT_EQ(instance->paths.back()->points.size(), points + 1);
    setenv("VUX_SAVE_DIR", dir.c_str(), 1);
    keyboardDown('s', 0, 0);
    testing::internal::CaptureStdout();
    _execute_frame();
    zktoolkit::finishSaves();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(filesIn(dir).size(), 1u);
}

} // namespace
