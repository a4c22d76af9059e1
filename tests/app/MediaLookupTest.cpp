// Where vux finds its media: beside the executable (the build tree), in the
// installed data directory beside the executable's folder, in VUX_MEDIA_DIR,
// in that order, and never the working directory; when none holds them,
// one line naming every place looked in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/mediaLookup.h"
#include "tests/support/TempDir.h"
#include "draw/media.h"

namespace fs = std::filesystem;

namespace {

// A tree with an executable's folder P/bin, and places that may hold media
// (P/bin/media, P/share/vux/media, P/env ...).
struct Tree {
    TempDir root{"vux-media"};
    Tree() { fs::create_directories(root.path() / "bin"); }
    std::string bin() const { return place("bin"); }
    std::string place(const std::string& name) const { return (root.path() / name).string(); }
    // A directory that holds the media as far as the lookup can tell: the
    // first stamp image is there.
    void media(const std::string& name) const {
        fs::create_directories(root.path() / name / "blots");
        std::ofstream(root.path() / name / "blots/00.png") << "png";
    }
};

const std::string kLooked = "vux: cannot find its media (stamp images and fonts): looked in ";

TEST(MediaLookup, TheFirstPlaceThatHoldsTheMediaInOrder) {
    struct Case {
        const char* what;
        std::vector<const char*> holding; // places made with media
        bool variable;                    // VUX_MEDIA_DIR names P/env
        const char* found;                // "" when none
    } cases[] = {
        {"the build tree", {"bin/media"}, false, "bin/media"},
        {"installed", {"share/vux/media"}, false, "share/vux/media"},
        {"only the variable's", {"env"}, true, "env"},
        {"beside the program before installed", {"bin/media", "share/vux/media"}, true,
         "bin/media"},
        {"installed before the variable", {"share/vux/media", "env"}, true, "share/vux/media"},
        {"the variable names no media", {}, true, ""},
        {"the variable's media, the variable unset", {"env"}, false, ""},
    };
    for (const Case& c : cases) {
        Tree tree;
        for (const char* name : c.holding)
            tree.media(name);
        std::string env = tree.place("env"), error;
        std::string found = findVuxMedia(tree.bin(), c.variable ? env.c_str() : nullptr, &error);
        EXPECT_EQ(found, *c.found ? tree.place(c.found) : "") << c.what;
        EXPECT_EQ(error.empty(), *c.found != 0) << c.what << ": " << error;
    }
}

TEST(MediaLookup, WhenNoneHoldsThemOneLineNamesEveryPlace) {
    Tree tree;
    std::string env = tree.place("env"), error;
    struct Case {
        std::string exeDir;
        const char* variable;
        std::string line;
    } cases[] = {
        {tree.bin(), nullptr,
         kLooked + tree.place("bin/media") + ", " + tree.place("share/vux/media") +
             " and $VUX_MEDIA_DIR (not set)"},
        {tree.bin(), env.c_str(),
         kLooked + tree.place("bin/media") + ", " + tree.place("share/vux/media") + " and " + env +
             " ($VUX_MEDIA_DIR)"},
        {tree.bin(), "",
         kLooked + tree.place("bin/media") + ", " + tree.place("share/vux/media") +
             " and $VUX_MEDIA_DIR (not set)"},
        // An executable whose folder cannot be told: only the variable.
        {"", nullptr, kLooked + "$VUX_MEDIA_DIR (not set)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findVuxMedia(c.exeDir, c.variable, &error), "");
        EXPECT_EQ(error, c.line);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(MediaLookup, NeverTheWorkingDirectoryNorAFolderNamedLikeTheImage) {
    Tree tree;
    tree.media("media"); // ./media from the tree's root
    fs::create_directories(tree.root.path() / "bin/media/blots/00.png");
    fs::path home = fs::current_path();
    fs::current_path(tree.root.path());
    std::string error;
    std::string found = findVuxMedia(tree.bin(), nullptr, &error);
    fs::current_path(home);
    EXPECT_EQ(found, "");
    EXPECT_EQ(error.find(" media,"), std::string::npos) << error;
}

// The toolkit's media directory: "media" under the working directory until
// a program names another, and the files in it.
TEST(MediaDirectory, NamesFilesInTheDirectoryTheProgramSet) {
    EXPECT_EQ(zktoolkit::mediaDirectory(), "media");
    EXPECT_EQ(zktoolkit::mediaPath("blots/00.png"), "media/blots/00.png");
    for (const char* dir : {"/opt/vux/media", "/opt/vux/media/"}) {
        zktoolkit::setMediaDirectory(dir);
        EXPECT_EQ(zktoolkit::mediaPath("usethis.ttf"), "/opt/vux/media/usethis.ttf") << dir;
    }
    zktoolkit::setMediaDirectory("media");
    // The executable's folder: this test program's, through no link.
    EXPECT_EQ(fs::path(zktoolkit::executableDirectory()) / "test_app",
              fs::canonical("/proc/self/exe"));
}

} // namespace
