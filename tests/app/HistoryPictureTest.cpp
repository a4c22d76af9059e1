// What undo and redo show: a reshuffle taken back brings back the picture of
// before the space byte for byte (before the drip phases, which the history
// leaves alone), also once strokes were painted and taken back around it;
// and a recording that undoes and redoes replays as it was painted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/PainterTest.h"
#include "tests/support/ReplayEvents.h"
#include "tests/support/TempDir.h"
#include "record/ZReplay.h"

namespace {

using E = ZInputEvent;

class HistoryPictures : public PainterTest {
  protected:
    static bool black(const std::vector<uint8_t>& picture) {
        for (uint8_t b : picture)
            if (b) return false;
        return true;
    }
};

TEST_F(HistoryPictures, AReshuffleTakenBackShowsThePictureOfBeforeTheSpace) {
    Global& g = startPainter();
    stroke(100, 100, 12, 4, 10);
    stroke(400, 60, -6, 14, 12, 2);
    stroke(150, 320, 20, -9, 15, 1);
    for (int i = 0; i < 5; i++)
        _execute_frame();
    std::vector<uint8_t> before = pictureBeforeDrips();

    press(' ');
    EXPECT_TRUE(black(pictureBeforeDrips()));
    // Strokes of the new style, painted and taken back.
    stroke(300, 200, -9, 5, 12);
    stroke(50, 50, 15, 15, 8);
    std::vector<uint8_t> newStyle = pictureBeforeDrips();
    press(8);
    press(26, E::kCtrl);
    EXPECT_TRUE(black(pictureBeforeDrips()));

    press(8); // the reshuffle
    EXPECT_EQ(g.paths.size(), 3u);
    EXPECT_TRUE(pictureBeforeDrips() == before);
    for (int i = 0; i < 10; i++)
        _execute_frame(); // drips come and go, the strokes stay
    EXPECT_TRUE(pictureBeforeDrips() == before);

    // Redone: the new style and its strokes as they were; taken back again.
    press(8, E::kShift); // the reshuffle again
    EXPECT_TRUE(black(pictureBeforeDrips()));
    press(25, E::kCtrl);
    press(26, E::kCtrl | E::kShift);
    EXPECT_TRUE(pictureBeforeDrips() == newStyle);
    for (int i = 0; i < 3; i++)
        press(8);
    EXPECT_TRUE(pictureBeforeDrips() == before);

    // A stroke more on the old style, with entries it had not drawn yet, then
    // taken back.
    stroke(500, 300, -20, -4, 10);
    EXPECT_FALSE(pictureBeforeDrips() == before);
    press(8);
    EXPECT_TRUE(pictureBeforeDrips() == before);
}

// A session recorded as it is painted, with every undo and redo key, is
// painted again frame for frame by its replay.
TEST_F(HistoryPictures, ARecordingThatUndoesAndRedoesReplaysByteForByte) {
    const int W = 320, H = 200;
    TempDir temp("vux-history");
    const std::string dir = temp.string();
    std::string path = dir + "/session.txt";
    useSize(W, H);
    std::vector<std::vector<uint8_t>> live;
    auto frame = [&live] {
        _execute_frame();
        live.push_back(readRGB());
    };
    ASSERT_TRUE(recordInput(path, [&] {
        reshape(W, H);
        frame();
        frame();
        auto drag = [&](int x, int y, int dx, int dy, int n) {
            mouseFunc(0, 0, x, y);
            for (int i = 0; i < n; i++) {
                mouseMotionFunc(x + dx * i, y + dy * i);
                frame();
            }
            mouseFunc(0, 1, x + dx * n, y + dy * n);
            frame();
        };
        drag(30, 30, 15, 6, 10);
        drag(250, 40, -12, 10, 12);
        press(8);
        frame();
        press(8, E::kShift);
        frame();
        press(' ');
        frame();
        drag(60, 150, 20, -8, 9);
        press(26, E::kCtrl);
        frame();
        press(26, E::kCtrl); // the reshuffle
        frame();
        press(25, E::kCtrl);
        frame();
        press(8);
        drag(100, 100, 8, 8, 8);         // cuts the redo list
        press(26, E::kCtrl | E::kShift); // nothing left to redo
        for (int i = 0; i < 6; i++)
            frame();
    }));
    ZReplay replay, listed;
    std::string error;
    ASSERT_TRUE(listed.load(path, &error)) << error;
    int withModifiers = 0;
    for (const ZInputEvent& e : takeEvents(listed))
        withModifiers += e.kind == ZInputEvent::Key && e.modifiers != 0;
    EXPECT_EQ(withModifiers, 5);
    ASSERT_TRUE(replay.load(path, &error)) << error;

    resetShell();
    useSize(W, H);
    expectReplayPaints(replay, live);
}

} // namespace
