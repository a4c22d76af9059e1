// Backspace takes back the newest stroke: exactly that stroke goes (kept for
// a redo and released with the painter: the sanitizer run reports a leak
// otherwise); the others look as before, drips stay, and it does nothing
// while a button is held or for a special key with the same code.
#include <gtest/gtest.h>

#include <vector>

#include "app/Global.h"
#include "path/ZPath.h"
#include "tests/support/PainterTest.h"
#include "shell/input.h"
#include "shell/shell.h"

namespace {

class Undo : public PainterTest {
  protected:
    static Global& start() { return startPainter(); }
    static void backspace() { keyboardDown(8, 0, 0); }
};

TEST_F(Undo, BackspaceRemovesTheNewestStrokeWithItsPointsDownToNone) {
    Global& g = start();
    stroke(100, 100, 10, 3, 8);
    stroke(300, 50, -5, 12, 6, 2);
    stroke(200, 300, 15, -4, 10, 1);
    for (int i = 0; i < 30 && g.drips.empty(); i++)
        _execute_frame();
    ASSERT_FALSE(g.drips.empty()) << "no drip to see staying";
    std::deque<ZPath*> before = g.paths;
    ASSERT_EQ(before.size(), 3u);
    std::deque<vux::Drip*> drips = g.drips;
    size_t newestPoints = before[2]->points.size();
    ASSERT_GT(newestPoints, 0u);

    backspace();
    EXPECT_EQ(g.paths, std::deque<ZPath*>(before.begin(), before.begin() + 2));
    EXPECT_EQ(g.drips, drips); // drips stay
    EXPECT_EQ(g.paths[0]->points.size(), 8u);

    backspace();
    backspace();
    EXPECT_TRUE(g.paths.empty());
    backspace(); // nothing left: nothing happens
    EXPECT_TRUE(g.paths.empty());
    _execute_frame();
}

TEST_F(Undo, NothingWhileAButtonIsHeldOrForAnotherKeyWithTheCode) {
    Global& g = start();
    stroke(100, 100, 10, 3, 4);
    mouseFunc(0, 0, 50, 50);
    _execute_frame();
    backspace(); // the stroke being drawn stays, and the one before it too
    EXPECT_EQ(g.paths.size(), 2u);
    mouseFunc(0, 1, 60, 60);
    specialFunc(8, 0, 0); // F8
    keyboardUp(8, 0, 0);
    EXPECT_EQ(g.paths.size(), 2u);
    backspace();
    EXPECT_EQ(g.paths.size(), 1u);
}

TEST_F(Undo, ThePictureIsTheOneFromBeforeTheStrokeWasBegun) {
    Global& g = start();
    ASSERT_FALSE(g.showLogo);
    stroke(100, 100, 12, 4, 10);
    stroke(400, 60, -6, 14, 12, 2);
    _execute_frame();
    std::vector<uint8_t> before = pictureBeforeDrips();

    stroke(150, 320, 20, -9, 15, 1); // drawn over both
    for (int i = 0; i < 5; i++)
        _execute_frame();
    EXPECT_FALSE(pictureBeforeDrips() == before);

    backspace();
    EXPECT_TRUE(pictureBeforeDrips() == before);
    // And after more frames, drips come and go, the strokes stay as they were.
    for (int i = 0; i < 10; i++)
        _execute_frame();
    EXPECT_TRUE(pictureBeforeDrips() == before);

    // Down to none: the black canvas.
    backspace();
    backspace();
    for (uint8_t b : pictureBeforeDrips())
        ASSERT_EQ(b, 0);
}

} // namespace
