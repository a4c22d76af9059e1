// The gallery holds the painter to its look: a recording of docs/recordings
// replayed offscreen must paint, in its last frame, exactly the picture
// committed in docs/gallery. When a change of look is intended, paint the
// gallery again with tools/gallery.sh (after a build) and commit it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/FrameSinks.h"
#include "tests/support/GLFixture.h"
#include "tests/support/PictureDiff.h"
#include "tests/support/PngFile.h"
#include "tests/support/RunProgram.h"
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

// The last frame of the recording in path painted offscreen in this
// process, as RGB bytes bottom row first, its size in *w and *h.
std::vector<uint8_t> lastFrameOf(Gallery& test, const std::string& path, int* w, int* h) {
    ZReplay replay;
    std::string error;
    EXPECT_TRUE(replay.load(path, &error)) << error;
    test.paintOffscreen(replay.width(), replay.height());
    KeepingSink last(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(zktoolkit::paintReplay(replay, {&last}), 0);
    testing::internal::GetCapturedStderr();
    if (last.frames.size() != 1u) {
        ADD_FAILURE() << "the replay of " << path << " kept " << last.frames.size() << " frames";
        return {};
    }
    *w = last.frames[0]->width;
    *h = last.frames[0]->height;
    return last.frames[0]->rgb;
}

// gles3's picture against gl1's of the same painting, within
// PictureDiff::closeToGl1's tolerance: its shaders round and blend a little
// differently, but must not shift a colour over a whole painting.
void expectCloseToGl1(const std::string& name, const std::vector<uint8_t>& gl1,
                      const std::vector<uint8_t>& gles3) {
    std::string report;
    bool close = PictureDiff::closeToGl1(gl1, gles3, &report);
    std::printf("%s on %s: %s\n", name.c_str(), zgl::rendererName(), report.c_str());
    EXPECT_TRUE(close) << name << ": " << report;
}

// Paints docs/recordings/NAME.txt and compares its last frame with
// docs/gallery/NAME.png, which gl1 painted: on gl1 exactly, on gles3 within
// the tolerance above.
void expectGalleryPicture(Gallery& test, const std::string& name) {
    SCOPED_TRACE(name);
    const std::string source = VUX_SOURCE_DIR;
    int w = 0, h = 0, pw = 0, ph = 0;
    std::vector<uint8_t> painted =
        lastFrameOf(test, source + "/docs/recordings/" + name + ".txt", &pw, &ph);
    std::vector<uint8_t> committed = pngRGB(source + "/docs/gallery/" + name + ".png", &w, &h);
    ASSERT_EQ(w, pw) << "no picture docs/gallery/" << name << ".png?";
    ASSERT_EQ(h, ph);
    if (zgl::renderer() == zgl::Renderer::gl1) {
        EXPECT_TRUE(committed == painted)
            << "the painting changed; if that is intended, run tools/gallery.sh and commit "
               "docs/gallery";
    } else {
        expectCloseToGl1(name, committed, painted);
    }
}

// Whether a painting this large is held in the Release pass only: the
// sanitizers make a 1440x900 painting take minutes.
bool heldInReleaseOnly(int w, int h) {
#if defined(__SANITIZE_ADDRESS__)
    return w * h > 720 * 450;
#else
    (void)w, (void)h;
    return false;
#endif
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
    ZReplay replay;
    std::string error;
    if (replay.load(std::string(VUX_SOURCE_DIR) + "/docs/recordings/" + GetParam() + ".txt", &error) &&
        heldInReleaseOnly(replay.width(), replay.height()))
        GTEST_SKIP() << "a large painting, held in the Release pass";
    expectGalleryPicture(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Recordings, GalleryOnGles3,
                         testing::ValuesIn(recordingNames(std::string(VUX_SOURCE_DIR) +
                                                          "/docs/recordings")));

// A painting at 1440x900 in the fourth style with the logo shown: a wave
// across the screen, then mirrored, a loop. The logo's 400 faint layers and
// the lit bands are where a rounding bias of gles3 adds up.
std::string logoStylesRecording() {
    std::string out = "vux-recording 1\n0 reshape 1440 900\n";
    int f = 2;
    auto line = [&](const std::string& what) { out += std::to_string(f++) + " " + what + "\n"; };
    for (int i = 0; i < 3; i++) line("key 32 0 720 450");
    line("key 108 0 720 450");
    auto stroke = [&](const std::vector<std::pair<int, int>>& points) {
        out += std::to_string(f) + " button 0 0 " + std::to_string(points[0].first) + " " +
               std::to_string(points[0].second) + "\n";
        for (size_t i = 1; i < points.size(); i++)
            line("motion " + std::to_string(points[i].first) + " " + std::to_string(points[i].second));
        line("button 0 1 " + std::to_string(points.back().first) + " " +
             std::to_string(points.back().second));
    };
    std::vector<std::pair<int, int>> wave, loop;
    for (int i = 0; i < 30; i++) {
        wave.push_back({120 + i * 39, (int)std::lround(660 + 120 * std::sin(i * 0.4))});
        loop.push_back({(int)std::lround(360 + 210 * std::sin(i * 0.21)),
                        (int)std::lround(300 + 150 * std::sin(i * 0.42))});
    }
    stroke(wave);
    line("key 109 0 720 450");
    stroke(loop);
    out += std::to_string(f + 10) + " passive 30 30\n";
    return out;
}

// gles3 paints the logo over lit bands as gl1 paints it (gl1 painted by
// ./vux --replay --frames in a process of its own).
TEST_F(Gallery, LogoOverStylesOnGles3PaintsGl1sPicture) {
    if (zgl::renderer() != zgl::Renderer::gles3) GTEST_SKIP() << "held against gl1's picture";
    if (heldInReleaseOnly(1440, 900)) GTEST_SKIP() << "a large painting, held in the Release pass";
    TempDir dir("vux-gallery-logo");
    const std::string recording = dir.string() + "/logo-styles.txt";
    std::ofstream(recording) << logoStylesRecording();
    ProgramRun gl1 = runProgram("./vux", "--replay " + recording + " --frames " + dir.string() + "/gl1",
                                600, "ZK_RENDERER=gl1");
    ASSERT_EQ(gl1.status, 0) << gl1.err;
    std::vector<std::string> frames = filesIn(dir.string() + "/gl1");
    std::sort(frames.begin(), frames.end());
    ASSERT_FALSE(frames.empty());
    int w = 0, h = 0, pw = 0, ph = 0;
    std::vector<uint8_t> expected = pngRGB(dir.string() + "/gl1/" + frames.back(), &w, &h);
    std::vector<uint8_t> painted = lastFrameOf(*this, recording, &pw, &ph);
    ASSERT_EQ(w, pw);
    ASSERT_EQ(h, ph);
    expectCloseToGl1("logo over lit bands", expected, painted);
}

} // namespace
