/*
 * Checks how a track reads points from a text file and plays them back in frames of a fixed number
 * of points. Each test writes its own small file, builds a track from it with the points per frame
 * and the number of frames, then steps and indexes it. An index counts from the current frame's
 * first point, and stepping past the last frame returns to frame 0 and counts a loop. Odd input,
 * such as short data or an absent file, must still leave indexing usable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "sim/ZTrack.h"
#include "tests/support/ExpectPoint.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class ZTrackTest : public ::testing::Test {
  protected:
    fs::path dir;

    void SetUp() override { dir = makeTempDir("ztrack"); }
    void TearDown() override { fs::remove_all(dir); }

    // Writes text to a file in the test's directory; returns its path.
    std::string file(const std::string& text) {
        std::string path = (dir / ("track" + std::to_string(count++) + ".txt")).string();
        // The temporary stream is destroyed at the end of this statement, so the text is flushed
        // and the file closed before a track opens it. Binary mode keeps line ends as given, which
        // matters to the cases about trailing white space.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

  private:
    int count = 0;
};

TEST_F(ZTrackTest, TrailingWhiteSpaceAddsAZeroPointAndPlaybackLoops) {
    std::string path = file("0 0 0\n1 1 1\n");
    // After the last 1 the newline is still unread, so the stream is good and one more point is
    // tried; that read fails and leaves zeros. With one point a frame and two frames, playback
    // never reaches this third point.
    ZTrack track(path.data(), 1, 2);
    ASSERT_EQ(track.points.size(), 3u);
    expectPoint(track.points[2], 0, 0, 0);
    EXPECT_EQ(track.frame, 0);
    EXPECT_EQ(track.loops, 0);
    expectPoint(track[0], 0, 0, 0);
    track.step();
    expectPoint(track[0], 1, 1, 1);
    track.step();
    expectPoint(track[0], 0, 0, 0);
    EXPECT_EQ(track.frame, 0);
    EXPECT_EQ(track.loops, 1);
}

TEST_F(ZTrackTest, ReadingEndsWithTheDataOrAtABadToken) {
    struct Case {
        const char* text;
        std::vector<ZPoint> points;
    } cases[] = {
        {"0 0 0\n1 1 1", {ZPoint(0, 0, 0), ZPoint(1, 1, 1)}},
        {"1 2 3 4 5", {ZPoint(1, 2, 3), ZPoint(4, 5, 0)}},
        {"1 2 3\n4 abc 6 7 8 9\n", {ZPoint(1, 2, 3), ZPoint(4, 0, 0)}},
        {"-3.5 1e-3 +12\t7\n\n8 9", {ZPoint(-3.5f, 0.001f, 12), ZPoint(7, 8, 9)}},
        {"", {ZPoint(0, 0, 0)}}, // the stream is good until the first read
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string path = file(c.text);
        ZTrack track(path.data(), 1, 1);
        // Fatal on a mismatch, because the loop below indexes both lists up to the expected size.
        ASSERT_EQ(track.points.size(), c.points.size());
        for (size_t i = 0; i < c.points.size(); i++)
            expectPoint(track.points[i], c.points[i].x, c.points[i].y, c.points[i].z);
    }
}

TEST_F(ZTrackTest, IndexBelowZeroIsTheFirstPointOfTheFrame) {
    std::string path = file("1 1 1 2 2 2 3 3 3 4 4 4");
    ZTrack track(path.data(), 2, 2);
    EXPECT_EQ(track[-5], track[0]);
    EXPECT_EQ(track[1], track.points[1]);
    // Frame 1 starts at point 1 * 2 = 2, so index -1 is held to points[2] and index 1 is
    // points[3].
    track.step();
    EXPECT_EQ(track[-1], track.points[2]);
    expectPoint(track[1], 4, 4, 4);
    track[1]->x = 40; // the caller may change a point through the index
    EXPECT_FLOAT_EQ(track.points[3]->x, 40);
}

TEST_F(ZTrackTest, IndexPastThePointsReadIsAZeroPointOfTheTrack) {
    std::string path = file("1 2 3 4 5 6");
    ZTrack track(path.data(), 2, 3);
    ASSERT_EQ(track.points.size(), 2u);
    ZPoint* spare = track[2];
    expectPoint(spare, 0, 0, 0);
    spare->copyFrom(7, 8, 9); // scribbling on it harms nothing
    track.step();             // frame 1 starts past the data
    expectPoint(track[0], 0, 0, 0);
    expectPoint(track[1000000], 0, 0, 0);
    // Two more steps take the frame from 1 to 2 and then back to 0, where index 1 lies within the
    // data again.
    track.step();
    track.step();
    EXPECT_EQ(track.loops, 1);
    expectPoint(track[1], 4, 5, 6);
}

TEST_F(ZTrackTest, MissingFileGivesNoPoints) {
    std::string path = (dir / "absent.txt").string();
    ZTrack track(path.data(), 1, 1);
    EXPECT_TRUE(track.points.empty());
    expectPoint(track[0], 0, 0, 0);
}

TEST_F(ZTrackTest, WithOneFrameEveryStepLoops) {
    std::string path = file("1 1 1");
    // A frame count of zero or less behaves like one frame: the step reaches the end at once and
    // wraps.
    for (int frames : {1, 0, -2}) {
        ZTrack track(path.data(), 1, frames);
        for (int i = 1; i <= 3; i++) {
            track.step();
            EXPECT_EQ(track.frame, 0);
            EXPECT_EQ(track.loops, i);
        }
    }
}

} // namespace
