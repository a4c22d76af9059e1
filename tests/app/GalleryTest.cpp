// The gallery holds the painter to its look: a recording of docs/recordings
// replayed offscreen must paint, in its last frame, exactly the picture
// committed in docs/gallery. When a change of look is intended, paint the
// gallery again with tools/gallery.sh (after a build) and commit it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/FrameSinks.h"
#include "tests/support/GLFixture.h"
#include "tests/support/PngFile.h"
#include "record/ZReplay.h"
#include "toolkit/replayframes.h"

namespace {

class Gallery : public GLTest {};

// zigzag for the look of plain strokes, mandala for symmetric ones.
TEST_F(Gallery, PaintingsAreTheCommittedPictures) {
    const std::string source = VUX_SOURCE_DIR;
    for (const char* name : {"zigzag", "mandala"}) {
        SCOPED_TRACE(name);
        ZReplay replay;
        std::string error;
        ASSERT_TRUE(replay.load(source + "/docs/recordings/" + name + ".txt", &error)) << error;
        useSize(replay.width(), replay.height());
        resetShell();
        KeepingSink last(true);
        testing::internal::CaptureStderr();
        EXPECT_EQ(zktoolkit::paintReplay(replay, {&last}), 0);
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(last.frames.size(), 1u);

        int w = 0, h = 0;
        std::vector<uint8_t> committed = pngRGB(source + "/docs/gallery/" + name + ".png", &w, &h);
        ASSERT_EQ(w, last.frames[0]->width);
        ASSERT_EQ(h, last.frames[0]->height);
        EXPECT_TRUE(committed == last.frames[0]->rgb)
            << "the painting changed; if that is intended, run tools/gallery.sh and commit "
               "docs/gallery";
    }
}

} // namespace
