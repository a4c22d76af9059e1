/*
 * Calls the shell's input callbacks directly and checks what they leave behind: the stored pointer
 * position, the modifiers an observer sees, the full-screen flag, the painter's stroke state and
 * the exit status. The painter, instance, is null until _execute_frame has run, so the tests that
 * need it run a frame first. The observer, the ignored mouse and full screen are put back by the
 * tests that change them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Global.h"
#include "tests/support/GLFixture.h"
#include "shell/ZInputEvent.h"
#include "toolkit/zktoolkit.h"

namespace {

using zktoolkit::mouse;
using zktoolkit::mouseX;
using zktoolkit::mouseY;

class InputTest : public GLTest {};

TEST_F(InputTest, EveryEventStoresThePointerPosition) {
    // The position before any event. The ignored-mouse test expects the same pair, so the 3, 4
    // stored at the end of this test must not carry over to it.
    EXPECT_EQ(mouseX(), 695);
    EXPECT_EQ(mouseY(), 457);
    struct Step {
        const char* name;
        // Lambdas that capture nothing convert to plain function pointers, so callbacks with
        // different parameters fit one table.
        void (*send)(int x, int y);
    } steps[] = {
        {"passive motion", [](int x, int y) { mousePassiveMotionFunc(x, y); }},
        {"drag motion", [](int x, int y) { mouseMotionFunc(x, y); }},
        {"key down", [](int x, int y) { keyboardDown('a', x, y); }},
        {"key up", [](int x, int y) { keyboardUp('a', x, y); }},
        {"special key", [](int x, int y) { specialFunc(100, x, y); }},
        {"button", [](int x, int y) { mouseFunc(2, 1, x, y); }},
        {"outside the window", [](int x, int y) { mousePassiveMotionFunc(-x, 5000 + y); }},
    };
    int i = 0;
    for (auto& s : steps) {
        SCOPED_TRACE(s.name);
        // Each step sends a new position, so a callback that stored nothing would leave the last
        // step's values and fail. x is set before i++ runs: i = 0 gives 10, 20 and i = 1 gives 11,
        // 22. The last step, i = 6, sends -16, 5032, which must be stored unclamped.
        int x = 10 + i, y = 20 + 2 * i++;
        s.send(x, y);
        bool outside = std::string(s.name) == "outside the window";
        EXPECT_EQ(mouseX(), outside ? -x : x);
        EXPECT_EQ(mouseY(), outside ? 5000 + y : y);
    }
    ZPoint m = mouse();
    EXPECT_EQ(m.x, (float)mouseX());
    EXPECT_EQ(m.z, 0);
    zktoolkit::setMouseX(3);
    zktoolkit::setMouseY(4);
    EXPECT_EQ(mouseX(), 3);
    EXPECT_EQ(mouseY(), 4);
}

// A replayed key keeps its recorded modifiers on the way to the observer (a
// recorder) and the hooks, which read them only while they run; offscreen,
// keys from the callbacks themselves have none (there is no window to ask).
TEST_F(InputTest, KeyEventsCarryTheirModifiers) {
    _execute_frame();
    _execute_frame();
    std::vector<ZInputEvent> seen;
    zktoolkit::setInputObserver([&seen](const ZInputEvent& e) { seen.push_back(e); });
    EXPECT_EQ(zktoolkit::keyModifiers(), 0);
    zktoolkit::deliverInputEvent(ZInputEvent::keyDown(2, 26, 0, 1, 1, 3));
    zktoolkit::deliverInputEvent(ZInputEvent::keyUp(2, 26, 0, 1, 1, 2));
    keyboardDown('a', 1, 1);
    // The observer refers to the local vector, so it has to go before the test returns.
    zktoolkit::setInputObserver(nullptr);
    EXPECT_EQ(zktoolkit::keyModifiers(), 0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].modifiers, 3);
    EXPECT_EQ(seen[1].modifiers, 2);
    EXPECT_EQ(seen[2].modifiers, 0);
}

TEST_F(InputTest, IgnoredMouseStoresNothingButKeysStillArrive) {
    zktoolkit::ignoreMouse(1);
    mouseMotionFunc(1, 2);
    mouseFunc(0, 0, 3, 4);
    // The key's own position, 5, 6, must not be stored either while the mouse is ignored.
    keyboardDown('x', 5, 6);
    EXPECT_EQ(mouseX(), 695);
    EXPECT_EQ(mouseY(), 457);
    zktoolkit::ignoreMouse(0);
}

TEST_F(InputTest, ShellKeysToggleFullScreen) {
    struct Case {
        const char* name;
        void (*press)();
        bool toggles;
    } cases[] = {
        {"Ctrl-F", [] { keyboardDown(6, 0, 0); }, true},
        {"F11", [] { specialFunc(11, 0, 0); }, true},
        {"the character 11", [] { keyboardDown(11, 0, 0); }, false},
        {"special 6", [] { specialFunc(6, 0, 0); }, false},
        {"f", [] { keyboardDown('f', 0, 0); }, false},
        // Special codes go to the shell by their low 8 bits: 256 + 11 is F11 too.
        {"special 267", [] { specialFunc(267, 0, 0); }, true},
    };
    for (auto& c : cases) {
        int before = zktoolkit::fullscreenmode;
        c.press();
        // Only a change of the flag counts, since it carries over from case to case: from 0,
        // Ctrl-F sets it, F11 clears it and special 267 sets it again.
        EXPECT_EQ(zktoolkit::fullscreenmode != before, c.toggles) << c.name;
    }
    if (zktoolkit::fullscreenmode) toggleFullScreen(); // leave full screen off for the tests after
}

TEST_F(InputTest, EventsBeforeThePainterExistsAreHarmless) {
    // No frame has run here, so each call below meets a null painter; the test passes if none of
    // them crashes.
    ASSERT_EQ(instance, nullptr);
    mouseFunc(0, 0, 10, 10);
    mouseFunc(0, 1, 10, 10);
    keyboardDown(' ', 0, 0);
    keyboardDown('l', 0, 0);
    specialFunc(108, 0, 0);
    keyboardUp(' ', 0, 0);
    zktoolkit::loop();
    SUCCEED();
}

TEST_F(InputTest, ButtonsStartAndEndStrokesWhateverTheButton) {
    _execute_frame();
    ASSERT_NE(instance, nullptr);
    for (int button : {0, 1, 2}) {
        // State 0 is the press that starts the stroke, 1 the release that ends it.
        mouseFunc(button, 0, 100, 100);
        EXPECT_TRUE(instance->drawing) << button;
        mouseFunc(button, 1, 100, 100);
        EXPECT_FALSE(instance->drawing) << button;
    }
}

TEST_F(InputTest, EscEndsTheProcessWithStatusZero) {
    _execute_frame();
    // The key is pressed in a child process, so the exit doesn't end the test run.
    EXPECT_EXIT(keyboardDown(27, 0, 0), ::testing::ExitedWithCode(0), "");
}

} // namespace
