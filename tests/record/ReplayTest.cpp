// Recording a painting and replaying it: a scripted session, recorded as it
// is painted, is painted again byte for byte when replayed offscreen at the
// same size, in this process and by the program's --frames option. Window
// input is held back while a replay gives the input.
#include <gtest/gtest.h>

#include <Magick++.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Global.h"
#include "tests/support/GLFixture.h"
#include "shell/ZInputEvent.h"
#include "record/ZReplay.h"
#include "shell/input.h"
#include "output/pictures.h"
#include "toolkit/replayframes.h"
#include "shell/shell.h"
#include "tests/support/ReplayEvents.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFile.h"

namespace {

const int W = 320, H = 200;

std::string frameFile(const std::string& dir, int k) {
    char name[32];
    std::snprintf(name, sizeof name, "/%06d.png", k);
    return dir + name;
}

class Replay : public GLTest {
  protected:
    std::string dir;
    std::vector<std::vector<uint8_t>> live; // every frame of the recorded run

    void SetUp() override {
        GLTest::SetUp();
        useSize(W, H);
        dir = makeTempDir("vux-replay").string();
        setenv("VUX_SAVE_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        // Observers and hooks of a test must not outlive it.
        zktoolkit::resetInputHooks();
        zktoolkit::setFrameStartHook(nullptr);
        std::filesystem::remove_all(dir);
        unsetenv("VUX_SAVE_DIR");
        GLTest::TearDown();
    }

    // Each live frame as the window showed it: while the session is in the
    // small window only its size, at the bottom left of the offscreen buffer.
    std::vector<std::pair<int, int>> sizes;
    void frame() {
        _execute_frame();
        live.push_back(readRGB());
        sizes.push_back({zktoolkit::width(), zktoolkit::height()});
    }
    std::vector<uint8_t> shown(size_t k) const {
        int w = sizes[k].first, h = sizes[k].second;
        std::vector<uint8_t> out;
        for (int row = 0; row < h; row++) {
            auto begin = live[k].begin() + (size_t)row * W * 3;
            out.insert(out.end(), begin, begin + (size_t)w * 3);
        }
        return out;
    }

    // A session with every kind of input: pointer moves, strokes with three
    // buttons (one pressed and released between two frames), a rest, keys
    // down and up, the logo, a special key, a save, an undo, a reshuffle, a
    // small window and full screen again (reshapes).
    void paintSession() {
        reshape(W, H); // the window's first reshape, before the first frame
        mousePassiveMotionFunc(30, 30);
        frame();
        frame();
        mouseFunc(0, 0, 30, 30);
        for (int i = 0; i < 14; i++) {
            mouseMotionFunc(30 + 18 * i, 30 + (int)(60 * std::sin(i * 0.5)));
            frame();
        }
        mouseFunc(0, 1, 270, 60);
        keyboardDown('s', 270, 60);
        keyboardUp('s', 270, 60);
        frame();
        mousePassiveMotionFunc(200, 150);
        mouseFunc(2, 0, 200, 150);
        mouseFunc(2, 1, 200, 150); // no frame in between: a stroke without points
        frame();
        mouseFunc(1, 0, 60, 170);
        for (int i = 0; i < 10; i++) {
            if (i == 3)
                keyboardUp('q', 150, 60); // a key reports where the pointer is
            else if (i < 6)
                mouseMotionFunc(60 + 20 * i, 170 - 10 * i);
            frame(); // the last four frames rest
        }
        mouseFunc(1, 1, 160, 110);
        for (int i = 0; i < 5; i++)
            frame();
        keyboardDown('l', 0, 0);
        frame();
        frame();
        specialFunc(108, 0, 0); // Insert: the logo off again
        frame();
        keyboardDown(8, 5, 5); // Backspace: the last stroke goes
        frame();
        specialFunc(11, 5, 5); // F11: only the flag offscreen; then the window's reshapes
        reshape(160, 120);
        frame();
        frame();
        specialFunc(11, 5, 5);
        reshape(W, H);
        frame();
        keyboardDown(' ', 50, 50);
        frame();
        mouseFunc(0, 0, 100, 100);
        for (int i = 0; i < 6; i++) {
            mouseMotionFunc(100 + 25 * i, 100 - 12 * i);
            frame();
        }
        mouseFunc(0, 1, 250, 40);
        for (int i = 0; i < 8; i++)
            frame();
    }

    // Records the session into a file and returns its path.
    std::string record() {
        std::string path = dir + "/session.txt";
        testing::internal::CaptureStdout(); // the save prints its path
        EXPECT_TRUE(recordInput(path, [this] { paintSession(); }));
        zktoolkit::finishSaves();
        testing::internal::GetCapturedStdout();
        return path;
    }
};

TEST_F(Replay, AReplayPaintsTheRecordedFramesByteForByte) {
    std::string path = record();
    ZReplay replay;
    std::string error;
    ASSERT_TRUE(replay.load(path, &error)) << error;
    EXPECT_EQ(replay.width(), W);
    EXPECT_EQ(replay.height(), H);
    ASSERT_EQ(zktoolkit::replayFrameCount(replay), (int)live.size() - 8 + 1)
        << "frames up to the last event's, and that frame";

    // Replayed from a fresh shell and painter, frame by frame.
    testing::internal::CaptureStdout(); // the replayed save prints its path
    resetShell();
    useSize(W, H);
    expectReplayPaints(replay, live);
    zktoolkit::finishSaves();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(replay.finished());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->paths.size(), 1u); // after the reshuffle, one stroke
}

TEST_F(Replay, FramesWrittenOffscreenAreTheLiveFrames) {
    std::string path = record();
    ZReplay replay;
    ASSERT_TRUE(replay.load(path, nullptr));
    int count = zktoolkit::replayFrameCount(replay);

    resetShell();
    useSize(W, H);
    std::string frames = dir + "/frames";
    testing::internal::CaptureStdout(); // the replayed save prints its path
    testing::internal::CaptureStderr();
    EXPECT_EQ(zktoolkit::writeReplayFrames(replay, frames), 0);
    zktoolkit::finishSaves();
    testing::internal::GetCapturedStdout();
    std::string progress = testing::internal::GetCapturedStderr();
    // Not a terminal: whole lines, the last one for the last frame.
    std::string last =
        "vux: frame " + std::to_string(count) + " of " + std::to_string(count) + "\n";
    EXPECT_EQ(progress.substr(progress.size() - last.size()), last) << progress;
    EXPECT_EQ(progress.find('\r'), std::string::npos) << progress;
    for (int k = 0; k < count; k++)
        ASSERT_TRUE(pngRGB(frameFile(frames, k + 1)) == shown(k)) << "frame " << k;
    EXPECT_NE(access(frameFile(frames, count + 1).c_str(), F_OK), 0);
}

// The program, started without a display, writes every frame as shown live,
// records the replayed input as the recorded input, and makes the save again
// of the frame shown.
TEST_F(Replay, TheProgramPaintsTheRecordingIntoFilesWithoutADisplay) {
    std::string path = record();
    ZReplay replay;
    ASSERT_TRUE(replay.load(path, nullptr));
    int count = zktoolkit::replayFrameCount(replay);
    std::string frames = dir + "/program-frames", again = dir + "/again.txt";
    std::string saves = dir + "/replay-saves";
    std::string cmd = "mkdir -p " + saves + " && env -u DISPLAY VUX_SAVE_DIR=" + saves +
                      " ./vux --frames " + frames + " --replay " + path + " --record " + again +
                      " >" + dir + "/out.txt 2>" + dir + "/err.txt";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    ASSERT_EQ(WEXITSTATUS(raw), 0) << fileText(dir + "/err.txt");
    for (int k = 0; k < count; k++)
        ASSERT_TRUE(pngRGB(frameFile(frames, k + 1)) == shown(k)) << "frame " << k;
    EXPECT_NE(access(frameFile(frames, count + 1).c_str(), F_OK), 0);

    // Recorded again as it is replayed: the offscreen buffer's own reshape,
    // then every event as it was, at its frame.
    ZReplay replayed;
    std::string error;
    ASSERT_TRUE(replayed.load(again, &error)) << error;
    std::vector<ZInputEvent> recorded = takeEvents(replay);
    std::vector<ZInputEvent> expected = recorded;
    expected.insert(expected.begin(), ZInputEvent::reshape(0, W, H));
    EXPECT_EQ(takeEvents(replayed), expected);

    // The save made while recording is made again, of the frame it was made at.
    int saveFrame = -1;
    for (const ZInputEvent& e : recorded)
        if (e.kind == ZInputEvent::Key && e.key == 's' && !e.special) saveFrame = e.frame;
    ASSERT_GE(saveFrame, 0);
    FILE* out = std::fopen((dir + "/out.txt").c_str(), "r");
    ASSERT_NE(out, nullptr);
    char saved[512] = "";
    ASSERT_EQ(std::fscanf(out, "%511s", saved), 1);
    std::fclose(out);
    EXPECT_EQ(std::string(saved).rfind(saves + "/vux-", 0), 0u) << saved;
    EXPECT_TRUE(pngRGB(saved) == pngRGB(frameFile(frames, saveFrame + 1)));
}

TEST_F(Replay, AtAnotherSizeItWarnsAndPaintsOn) {
    std::string path = record();
    ZReplay replay;
    ASSERT_TRUE(replay.load(path, nullptr));
    resetShell();
    useSize(200, 100);
    replay.applyReshapes = false;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(zktoolkit::writeReplayFrames(replay, dir + "/small"), 0);
    zktoolkit::finishSaves();
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("vux: " + path +
                            " was recorded at 320x200 and is painted at 200x100: "
                            "the picture will differ\n",
                        0),
              0u)
        << err;
    int w = 0;
    Magick::Image last(frameFile(dir + "/small", zktoolkit::replayFrameCount(replay)));
    w = (int)last.columns();
    EXPECT_EQ(w, 200);
}

TEST_F(Replay, HeldWindowInputWaitsButReplayedInputAndEscGetThrough) {
    _execute_frame();
    std::vector<ZInputEvent> seen;
    zktoolkit::setInputObserver([&seen](const ZInputEvent& e) { seen.push_back(e); });
    zktoolkit::holdWindowInput(true);
    mouseFunc(0, 0, 10, 10); // from the window: dropped
    mouseMotionFunc(20, 20);
    keyboardDown(' ', 1, 1);
    EXPECT_TRUE(instance->paths.empty());
    EXPECT_EQ(zktoolkit::mouseX(), 695);
    EXPECT_TRUE(seen.empty());                                                // and not recorded
    EXPECT_TRUE(zktoolkit::admitInput(ZInputEvent::keyDown(1, 27, 0, 0, 0))); // Esc still quits
    EXPECT_FALSE(zktoolkit::admitInput(ZInputEvent::keyDown(1, 27, 1, 0, 0)));

    zktoolkit::deliverInputEvent(ZInputEvent::mouseButton(1, 0, 0, 40, 50));
    EXPECT_EQ(instance->paths.size(), 1u);
    EXPECT_EQ(zktoolkit::mouseX(), 40);
    zktoolkit::holdWindowInput(false);
    mouseFunc(0, 1, 60, 70);
    EXPECT_FALSE(instance->drawing);
    ASSERT_EQ(seen.size(), 3u); // the Esc check, the replayed press, the release
    EXPECT_EQ(seen[1], ZInputEvent::mouseButton(1, 0, 0, 40, 50));
    EXPECT_EQ(seen[2], ZInputEvent::mouseButton(1, 0, 1, 60, 70));
}

TEST_F(Replay, EventsAreRecordedWithTheFramesRunBeforeThem) {
    std::vector<ZInputEvent> seen;
    zktoolkit::setInputObserver([&seen](const ZInputEvent& e) { seen.push_back(e); });
    reshape(W, H);
    _execute_frame();
    _execute_frame();
    _execute_frame();
    specialFunc(12, 3, 4);
    keyboardUp('x', 5, 6);
    mousePassiveMotionFunc(7, 8);
    std::vector<ZInputEvent> expected = {
        ZInputEvent::reshape(0, W, H), ZInputEvent::keyDown(3, 12, 1, 3, 4),
        ZInputEvent::keyUp(3, 'x', 0, 5, 6), ZInputEvent::motion(3, 7, 8, true)};
    testing::internal::CaptureStdout(); // F12 saves at the next frame
    _execute_frame();
    zktoolkit::finishSaves();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(seen, expected);
}

// A recorded Esc ends the replay: what was recorded after it is not
// painted, in a window's frames or offscreen, where the last frame written
// is the one before the Esc.
TEST_F(Replay, ARecordedEscEndsTheReplayWithoutEndingTheProgram) {
    const std::string text = "vux-recording 1\n0 reshape 320 200\n2 button 0 0 10 10\n"
                             "3 motion 50 50\n4 button 0 1 50 50\n6 key 27 0 0 0\n"
                             "7 button 0 0 100 100\n8 motion 200 150\n"
                             "9 button 0 1 200 150\n";
    std::istringstream in(text);
    ZReplay replay;
    ASSERT_TRUE(replay.read(in, "esc.txt", nullptr));
    _execute_frame();
    replay.deliverUpTo(20); // would exit the test program if the Esc were handed over
    EXPECT_TRUE(replay.finished());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->paths.size(), 1u); // the stroke after the Esc is not painted
    EXPECT_FALSE(instance->drawing);

    std::istringstream again(text);
    ZReplay offscreen;
    ASSERT_TRUE(offscreen.read(again, "esc.txt", nullptr));
    resetShell();
    useSize(W, H);
    testing::internal::CaptureStderr();
    EXPECT_EQ(zktoolkit::writeReplayFrames(offscreen, dir + "/esc"), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(access(frameFile(dir + "/esc", 6).c_str(), F_OK), 0);
    EXPECT_NE(access(frameFile(dir + "/esc", 7).c_str(), F_OK), 0);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->paths.size(), 1u);
}

} // namespace
