// A sketch's input through the shell's callbacks, as the window calls them:
// the hooks that name the button and the wheel beside the old ones, keys and
// buttons asked for while held, the mouse's previous position, and
// observers that come beside a recorder instead of taking its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/ZRecorder.h"
#include "record/ZReplay.h"
#include "shell/ZInputEvent.h"
#include "shell/input.h"
#include "shell/keys.h"
#include "shell/shell.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ReplayEvents.h"
#include "tests/support/SketchHooks.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFile.h"

using namespace zktoolkit;

namespace {

class SketchInput : public GLTest {
  protected:
    std::vector<std::string> calls; // every hook called, in order

    void SetUp() override {
        GLTest::SetUp();
        resetSketch();
        sketch().mouseDown = [this] { calls.push_back("down"); };
        sketch().mouseUp = [this] { calls.push_back("up"); };
        sketch().pressed = [this](int b) { calls.push_back("pressed " + std::to_string(b)); };
        sketch().released = [this](int b) { calls.push_back("released " + std::to_string(b)); };
        sketch().wheel = [this](int dx, int dy) {
            calls.push_back("wheel " + std::to_string(dx) + " " + std::to_string(dy));
        };
    }
    void TearDown() override {
        resetSketch();
        GLTest::TearDown();
    }

    // The hooks called by the recording at path replayed (calls cleared first).
    void replayInto(const std::string& path) {
        ZReplay replay;
        std::string error;
        ASSERT_TRUE(replay.load(path, &error)) << error;
        calls.clear();
        for (const ZInputEvent& e : takeEvents(replay))
            deliverInputEvent(e);
    }
};

// Each button keeps calling the old hooks as it did; the new ones follow
// with the button, and the wheel's steps (buttons 3 to 6, each a press and a
// release at once) arrive as one step of the wheel with its direction.
TEST_F(SketchInput, ButtonsAndWheelReachBothKindsOfHook) {
    struct Case {
        int button, state;
        std::vector<std::string> expected;
    } cases[] = {
        {kMouseLeft, 0, {"down", "pressed 0"}},
        {kMouseLeft, 1, {"up", "released 0"}},
        {kMouseMiddle, 0, {"down", "pressed 1"}},
        {kMouseRight, 1, {"up", "released 2"}},
        {3, 0, {"down", "wheel 0 -1"}}, // up, away from the user
        {3, 1, {"up"}},
        {4, 0, {"down", "wheel 0 1"}},
        {5, 0, {"down", "wheel -1 0"}},
        {6, 0, {"down", "wheel 1 0"}},
        {6, 1, {"up"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        mouseFunc(c.button, c.state, 30, 40);
        EXPECT_EQ(calls, c.expected) << "button " << c.button << " state " << c.state;
        EXPECT_EQ(mouse().x, 30);
    }
    // Ignored, the mouse goes to the ignored hooks only.
    calls.clear();
    ignoreMouse(1);
    mouseFunc(kMouseLeft, 0, 1, 1);
    mouseFunc(4, 0, 1, 1);
    ignoreMouse(0);
    EXPECT_TRUE(calls.empty());
}

// A recording keeps the wheel as the button lines it always had, and its
// replay gives the sketch the same steps of the wheel again.
TEST_F(SketchInput, TheWheelIsRecordedAsButtonsAndReplaysAsTheWheel) {
    TempDir temp("zk-wheel");
    const std::string path = temp.string() + "/rec.txt";
    ASSERT_TRUE(recordInput(path, [] {
        _execute_frame();
        mouseFunc(3, 0, 5, 6);
        mouseFunc(3, 1, 5, 6);
        _execute_frame();
        mouseFunc(6, 0, 7, 8);
        mouseFunc(6, 1, 7, 8);
    }));
    EXPECT_EQ(fileText(path), std::string(ZRecorder::kHeader) +
                                  "\n1 button 3 0 5 6\n1 button 3 1 5 6\n2 button 6 0 7 8\n"
                                  "2 button 6 1 7 8\n");
    const std::vector<std::string> live = calls;
    ASSERT_NO_FATAL_FAILURE(replayInto(path));
    EXPECT_EQ(calls, live);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"down", "wheel 0 -1", "up", "down", "wheel 1 0", "up"}));
}

// The named keys are the numbers the window sends: pressed in the window,
// recorded and replayed, each reaches the hooks as its constant, with
// special 1 for the keys that are no character and 0 for those that are.
TEST_F(SketchInput, NamedKeysSurviveARecordingAndItsReplay) {
    struct Key {
        int key, special;
    } keys[] = {{kKeyLeft, 1},     {kKeyUp, 1},      {kKeyRight, 1},  {kKeyDown, 1},
                {kKeyF1, 1},       {kKeyF12, 1},     {kKeyHome, 1},   {kKeyEnd, 1},
                {kKeyPageUp, 1},   {kKeyPageDown, 1}, {kKeyInsert, 1}, {kKeyDelete, 0},
                {kKeyBackspace, 0}, {kKeyEnter, 0},   {kKeyTab, 0}};
    sketch().keyDown = [this](int key, int special) {
        calls.push_back("down " + std::to_string(key) + " " + std::to_string(special));
    };
    sketch().keyUp = [this](int key, int special) {
        calls.push_back("up " + std::to_string(key) + " " + std::to_string(special));
    };
    TempDir temp("zk-keys");
    const std::string path = temp.string() + "/rec.txt";
    ASSERT_TRUE(recordInput(path, [&keys] {
        _execute_frame();
        for (const Key& k : keys) {
            if (k.special) {
                specialFunc(k.key, 1, 2);
                specialUpFunc(k.key, 1, 2);
            } else {
                keyboardDown((unsigned char)k.key, 1, 2);
                keyboardUp((unsigned char)k.key, 1, 2);
            }
        }
    }));
    std::vector<std::string> expected;
    for (const Key& k : keys) {
        const std::string named = std::to_string(k.key) + " " + std::to_string(k.special);
        expected.push_back("down " + named);
        expected.push_back("up " + named);
    }
    EXPECT_EQ(calls, expected);
    ASSERT_NO_FATAL_FAILURE(replayInto(path));
    EXPECT_EQ(calls, expected);
    // The recording holds the window's own numbers (the left arrow is 100).
    EXPECT_NE(fileText(path).find("\n1 key 100 1 1 2\n"), std::string::npos) << fileText(path);
    // Held between press and release by the same names.
    deliverInputEvent(ZInputEvent::keyDown(0, kKeyRight, 1, 0, 0));
    EXPECT_TRUE(isKeyDown(kKeyRight, 1));
    EXPECT_FALSE(isKeyDown(kKeyRight));
    deliverInputEvent(ZInputEvent::keyUp(0, kKeyRight, 1, 0, 0));
    EXPECT_FALSE(isKeyDown(kKeyRight, 1));
}

TEST_F(SketchInput, KeysAreDownFromTheirPressToTheirRelease) {
    const int ctrl = ZInputEvent::kCtrl, shift = ZInputEvent::kShift;
    struct Step {
        const char* what;
        ZInputEvent event;
        std::vector<int> down, up; // characters held and not held after it
    } steps[] = {
        {"a pressed", ZInputEvent::keyDown(0, 'a', 0, 0, 0), {'a', 'A'}, {'b'}},
        {"released as A (Shift came meanwhile)",
         ZInputEvent::keyUp(0, 'A', 0, 0, 0, shift),
         {},
         {'a', 'A'}},
        {"Ctrl+Z: the control code 26", ZInputEvent::keyDown(0, 26, 0, 0, 0, ctrl), {'z'}, {26}},
        {"z released after Ctrl", ZInputEvent::keyUp(0, 'z', 0, 0, 0), {}, {'z'}},
        {"Backspace (8) is not Ctrl+H", ZInputEvent::keyDown(0, 8, 0, 0, 0), {8}, {'h'}},
        {"Backspace released", ZInputEvent::keyUp(0, 8, 0, 0, 0), {}, {8}},
        {"space", ZInputEvent::keyDown(0, ' ', 0, 0, 0), {' '}, {}},
    };
    for (const Step& s : steps) {
        deliverInputEvent(s.event);
        for (int k : s.down)
            EXPECT_TRUE(isKeyDown(k)) << s.what << ": " << k;
        for (int k : s.up)
            EXPECT_FALSE(isKeyDown(k)) << s.what << ": " << k;
    }
    // Special keys apart from characters of the same code (F1 is 1).
    specialFunc(1, 0, 0);
    EXPECT_TRUE(isKeyDown(1, 1));
    EXPECT_FALSE(isKeyDown(1));
    deliverInputEvent(ZInputEvent::keyUp(0, 1, 1, 0, 0));
    EXPECT_FALSE(isKeyDown(1, 1));
    // The shell's reset forgets what was held.
    EXPECT_TRUE(isKeyDown(' '));
    resetState();
    EXPECT_FALSE(isKeyDown(' '));
}

TEST_F(SketchInput, ButtonsAreDownUntilReleasedAndTheWheelHoldsNone) {
    EXPECT_FALSE(isMouseDown());
    mouseFunc(kMouseLeft, 0, 1, 1);
    mouseFunc(kMouseRight, 0, 1, 1);
    mouseFunc(4, 0, 1, 1); // a step of the wheel, its release still to come
    EXPECT_TRUE(isMouseDown(kMouseLeft));
    EXPECT_TRUE(isMouseDown(kMouseRight));
    EXPECT_FALSE(isMouseDown(kMouseMiddle));
    EXPECT_FALSE(isMouseDown(4));
    mouseFunc(kMouseLeft, 1, 1, 1);
    EXPECT_FALSE(isMouseDown(kMouseLeft));
    EXPECT_TRUE(isMouseDown());
    mouseFunc(kMouseRight, 1, 1, 1);
    EXPECT_FALSE(isMouseDown());
    // While a replay holds the window's input, the window's presses are
    // dropped and hold nothing.
    holdWindowInput(true);
    mouseFunc(kMouseLeft, 0, 1, 1);
    keyboardDown('q', 1, 1);
    holdWindowInput(false);
    EXPECT_FALSE(isMouseDown());
    EXPECT_FALSE(isKeyDown('q'));
}

// pmouse() is where the mouse was at the end of the previous frame, the
// same all through a frame however the mouse moves between frames.
TEST_F(SketchInput, ThePreviousPositionIsTheLastFramesMouse) {
    std::vector<std::pair<ZPoint, ZPoint>> seen; // mouse, pmouse in each loop
    sketch().loop = [&] { seen.push_back({mouse(), pmouse()}); };
    setSetupFrameShown(false);
    mousePassiveMotionFunc(10, 20); // before the first frame
    _execute_frame();
    mousePassiveMotionFunc(11, 21);
    mousePassiveMotionFunc(15, 25); // two moves between frames
    _execute_frame();
    _execute_frame(); // no move
    ASSERT_EQ(seen.size(), 3u);
    const float expected[3][4] = {{10, 20, 10, 20}, {15, 25, 10, 20}, {15, 25, 15, 25}};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(seen[k].first.x, expected[k][0]) << "frame " << k;
        EXPECT_EQ(seen[k].first.y, expected[k][1]) << "frame " << k;
        EXPECT_EQ(seen[k].second.x, expected[k][2]) << "frame " << k;
        EXPECT_EQ(seen[k].second.y, expected[k][3]) << "frame " << k;
    }
    EXPECT_EQ(pmouseX(), 15);
    EXPECT_EQ(pmouseY(), 25);
}

// The observers a program adds or sets come beside the recorder: each sees
// every event, and removing or replacing one leaves the others.
TEST_F(SketchInput, ObserversComeBesideTheRecorder) {
    TempDir temp("zk-observers");
    const std::string path = temp.string() + "/rec.txt";
    ZRecorder recorder;
    ASSERT_TRUE(recorder.open(path, nullptr));
    addInputObserver([&recorder](const ZInputEvent& e) { recorder.record(e); });
    int added = 0, set = 0, replaced = 0;
    const int id = addInputObserver([&added](const ZInputEvent&) { added++; });
    setInputObserver([&set](const ZInputEvent&) { set++; });
    mouseFunc(0, 0, 1, 2);
    mouseMotionFunc(3, 4);
    setInputObserver([&replaced](const ZInputEvent&) { replaced++; });
    removeInputObserver(id);
    keyboardDown('k', 5, 6);
    specialFunc(12, 5, 6);
    setInputObserver(nullptr);
    mouseFunc(0, 1, 7, 8);
    recorder.close();
    EXPECT_EQ(added, 2);
    EXPECT_EQ(set, 2);
    EXPECT_EQ(replaced, 2);
    EXPECT_EQ(fileText(path), std::string(ZRecorder::kHeader) +
                                  "\n0 button 0 0 1 2\n0 motion 3 4\n0 key 107 0 5 6\n"
                                  "0 key 12 1 5 6\n0 button 0 1 7 8\n");
}

} // namespace
