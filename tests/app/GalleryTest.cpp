// The gallery holds the painter to its look: a recording of docs/recordings
// replayed offscreen must paint, in its last frame, exactly the picture
// committed in docs/gallery. When a change of look is intended, paint the
// gallery again with tools/gallery.sh (after a build) and commit it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/FrameSinks.h"
#include "tests/support/GLFixture.h"
#include "tests/support/PictureDiff.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"
#include "record/ZReplay.h"
#include "toolkit/replayframes.h"
#include "zgl/zgl.h"

namespace {

class Gallery : public GLTest {
  public:
    // A fresh shell of the given size, for a painting offscreen.
    void paintOffscreen(int w, int h) {
        useSize(w, h);
        resetShell();
    }
};

// The recordings' names (without .txt), sorted.
std::vector<std::string> recordingNames(const std::string& dir) {
    std::vector<std::string> names;
    for (const std::string& file : filesIn(dir))
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".txt") == 0)
            names.push_back(file.substr(0, file.size() - 4));
    std::sort(names.begin(), names.end());
    return names;
}

// Paints docs/recordings/NAME.txt and compares its last frame with
// docs/gallery/NAME.png, which gl1 painted: on gl1 exactly; on gles3, whose
// shaders round and blend a little differently, with at most 1% of the
// pixels more than 24 levels off in a channel.
void expectGalleryPicture(Gallery& test, const std::string& name) {
    SCOPED_TRACE(name);
    const std::string source = VUX_SOURCE_DIR;
    ZReplay replay;
    std::string error;
    ASSERT_TRUE(replay.load(source + "/docs/recordings/" + name + ".txt", &error)) << error;
    test.paintOffscreen(replay.width(), replay.height());
    KeepingSink last(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(zktoolkit::paintReplay(replay, {&last}), 0);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(last.frames.size(), 1u);

    int w = 0, h = 0;
    std::vector<uint8_t> committed = pngRGB(source + "/docs/gallery/" + name + ".png", &w, &h);
    ASSERT_EQ(w, last.frames[0]->width) << "no picture docs/gallery/" << name << ".png?";
    ASSERT_EQ(h, last.frames[0]->height);
    if (zgl::renderer() == zgl::Renderer::gl1) {
        EXPECT_TRUE(committed == last.frames[0]->rgb)
            << "the painting changed; if that is intended, run tools/gallery.sh and commit "
               "docs/gallery";
    } else {
        double off = PictureDiff::fractionBeyond(committed, last.frames[0]->rgb, 24);
        std::printf("%s on %s: %.3f%% of the pixels more than 24 levels off gl1's\n",
                    name.c_str(), zgl::rendererName(), off * 100);
        EXPECT_LE(off, 0.01);
    }
}

// zigzag for the look of plain strokes, mandala for symmetric ones.
TEST_F(Gallery, PaintingsAreTheCommittedPictures) {
    for (const char* name : {"zigzag", "mandala"})
        expectGalleryPicture(*this, name);
}

// gles3 paints every recording of docs/recordings as gl1 painted it for the
// gallery, within the tolerance above, one test a recording. (gl1 made the
// pictures; the test above holds it to two of them exactly.)
class GalleryOnGles3 : public Gallery, public testing::WithParamInterface<std::string> {};

TEST_P(GalleryOnGles3, RecordingPaintsGl1sPicture) {
    if (zgl::renderer() != zgl::Renderer::gles3) GTEST_SKIP() << "the pictures are gl1's own";
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers make a 1440x900 painting take minutes: those are held
    // in the Release pass; the small ones run here too.
    ZReplay replay;
    std::string error;
    if (replay.load(std::string(VUX_SOURCE_DIR) + "/docs/recordings/" + GetParam() + ".txt", &error) &&
        replay.width() * replay.height() > 720 * 450)
        GTEST_SKIP() << "a large painting, held in the Release pass";
#endif
    expectGalleryPicture(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Recordings, GalleryOnGles3,
                         testing::ValuesIn(recordingNames(std::string(VUX_SOURCE_DIR) +
                                                          "/docs/recordings")));

} // namespace
