// Recordings on disk: what the recorder writes, what the reader accepts, and
// the one-line message with file and line for everything it refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/ZInputEvent.h"
#include "toolkit/ZRecorder.h"
#include "toolkit/ZReplay.h"
#include "tests/support/TextFile.h"
#include "toolkit/replayframes.h"

namespace {

// Events go through the recorder and the reader here. Some tests record to a file and compare its
// text or load it back; others feed hand-written text to the reader as a stream. The reader's
// events, size and last frame are then compared with what the text holds, and refusals are checked
// by the false result and the error string. Recorded files carry the process id in their names, so
// two runs at once do not share one, and a test that gets to its end removes its own.
std::string tempPath(const char* name) {
    return "/tmp/vux-replaytest-" + std::to_string(getpid()) + "-" + name;
}

// Frames do not go down from one entry to the next, because the reader refuses a recording that
// goes back; several events on one frame are fine. The 1440 by 900 reshape stands between two of
// 160 by 120, so a reader that kept the first or the last size would fail the round trip.
std::vector<ZInputEvent> everyKind() {
    return {
        ZInputEvent::reshape(0, 160, 120),           ZInputEvent::reshape(0, 1440, 900),
        ZInputEvent::motion(0, 695, 457, true),      ZInputEvent::mouseButton(3, 2, 0, 500, 450),
        ZInputEvent::motion(3, 510, 451, false),     ZInputEvent::motion(4, -20, 5000, false),
        ZInputEvent::mouseButton(9, 2, 1, 520, 452), ZInputEvent::keyDown(9, 115, 0, 1, 2),
        ZInputEvent::keyUp(10, 115, 0, 1, 2),        ZInputEvent::keyDown(12, 12, 1, 3, 4),
        ZInputEvent::keyDown(12, 8, 0, 3, 4),        ZInputEvent::reshape(20, 160, 120),
        ZInputEvent::keyUp(21, 101, 1, 0, 0),
    };
}

TEST(Recording, RecorderWritesAHeaderAndFlushesEveryLine) {
    std::string path = tempPath("written.txt");
    {
        ZRecorder rec;
        std::string error;
        ASSERT_TRUE(rec.open(path, &error)) << error;
        rec.record(ZInputEvent::reshape(0, 1440, 900));
        rec.record(ZInputEvent::mouseButton(7, 0, 0, 10, 20));
        // Read while the recorder is still open: nothing waits in a buffer.
        EXPECT_EQ(fileText(path), "vux-recording 1\n0 reshape 1440 900\n7 button 0 0 10 20\n");
    }
    std::remove(path.c_str());
}

TEST(Recording, EveryKindOfEventReadsBackAsItWasRecorded) {
    std::string path = tempPath("roundtrip.txt");
    {
        ZRecorder rec;
        ASSERT_TRUE(rec.open(path, nullptr));
        for (const ZInputEvent& e : everyKind())
            rec.record(e);
    }
    ZReplay replay;
    std::string error;
    ASSERT_TRUE(replay.load(path, &error)) << error;
    EXPECT_EQ(replay.events(), everyKind());
    EXPECT_EQ(replay.width(), 1440); // the largest reshape: the full screen
    EXPECT_EQ(replay.height(), 900);
    EXPECT_EQ(replay.lastFrame(), 21);
    std::remove(path.c_str());
}

TEST(Recording, ReaderSkipsBlankAndCommentLinesAndCarriageReturns) {
    // Both events survive the noise: the second has spaces before, between and after its fields,
    // and lines end in CR LF or in LF alone.
    std::istringstream in("vux-recording 1\r\n"
                          "# made by hand\n"
                          "\n"
                          "0 reshape 320 200\r\n"
                          "  5   button 0 0 1 2  \n");
    ZReplay replay;
    std::string error;
    ASSERT_TRUE(replay.read(in, "hand.txt", &error)) << error;
    ASSERT_EQ(replay.events().size(), 2u);
    EXPECT_EQ(replay.events()[1], ZInputEvent::mouseButton(5, 0, 0, 1, 2));
}

TEST(Recording, AFileWithOnlyTheHeaderHasNoEventsAndNoSize) {
    std::istringstream in("vux-recording 1\n");
    ZReplay replay;
    ASSERT_TRUE(replay.read(in, "empty.txt", nullptr));
    EXPECT_TRUE(replay.events().empty());
    // With no event the last frame is -1, one before the first possible frame 0.
    EXPECT_EQ(replay.lastFrame(), -1);
    EXPECT_EQ(replay.width(), 0);
    EXPECT_TRUE(replay.finished());
}

TEST(Recording, EveryDamagedLineIsReportedWithFileAndLineNumber) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        const char* message; // expected after "bad.txt:"
    } cases[] = {
        {"", "1: empty file, not a vux recording"},
        {"hello\n", "1: not a vux recording"},
        {"vux-recording 2\n0 reshape 1 1\n", "1: recording format version 2 is not known"},
        {"vux-recording 1\n0 reshape 320 200\n7\n", "3: expected a frame number and an event"},
        {"vux-recording 1\nx motion 1 2\n", "2: bad frame number \"x\""},
        {"vux-recording 1\n-1 motion 1 2\n", "2: bad frame number \"-1\""},
        {"vux-recording 1\n99999999999 motion 1 2\n", "2: bad frame number"},
        {"vux-recording 1\n3 wiggle 1 2\n", "2: unknown event \"wiggle\""},
        {"vux-recording 1\n3 motion 1\n", "2: \"motion\" takes 2 numbers (x y)"},
        {"vux-recording 1\n3 button 0 0 1 2 3\n", "2: \"button\" takes 4 numbers"},
        {"vux-recording 1\n3 motion 1 2.5\n", "2: bad number \"2.5\""},
        {"vux-recording 1\n3 motion 1 +2\n", "2: bad number \"+2\""},
        {"vux-recording 1\n3 motion 1 0x10\n", "2: bad number \"0x10\""},
        {"vux-recording 1\n3 button 0 2 1 2\n", "2: button state out of range"},
        {"vux-recording 1\n3 button -1 0 1 2\n", "2: button out of range"},
        {"vux-recording 1\n3 key 256 0 1 2\n", "2: key out of range"},
        {"vux-recording 1\n3 key 97 2 1 2\n", "2: special flag out of range"},
        {"vux-recording 1\n0 reshape 0 900\n", "2: window size out of range"},
        {"vux-recording 1\n0 reshape 1440 40000\n", "2: window size out of range"},
        {"vux-recording 1\n5 motion 1 2\n4 motion 1 2\n", "3: frame 4 comes before frame 5"},
        {"vux-recording 1\n5 motion 1 2\n6 mot", "3: unknown event \"mot\""}, // cut short
        {"vux-recording 1\n5 motion 1 2\n6 motion 1 2\0 3\n"s, "3: not text"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        ZReplay replay;
        std::string error;
        EXPECT_FALSE(replay.read(in, "bad.txt", &error)) << c.text;
        // With position 0, rfind can match at the start alone, so this asks whether error begins
        // with the expected text. A row may thus give just the first part of a message, as the one
        // for 99999999999 does.
        EXPECT_EQ(error.rfind(std::string("bad.txt:") + c.message, 0), 0u)
            << "for " << c.text << " got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_TRUE(replay.events().empty()); // nothing half-read is kept
    }
}

TEST(Recording, AMissingOrUnreadableFileIsNamedInTheMessage) {
    ZReplay replay;
    std::string error;
    std::string missing = tempPath("does-not-exist.txt");
    EXPECT_FALSE(replay.load(missing, &error));
    EXPECT_EQ(error, missing + ": cannot be read: No such file or directory");
    // Linux lets a directory be opened for reading and fails the read itself, so this covers a
    // failure after the open. The same string is passed again, and the exact match shows that the
    // earlier message was replaced.
    EXPECT_FALSE(replay.load("/tmp", &error));
    EXPECT_EQ(error, "/tmp: cannot be read: Is a directory");
}

TEST(Recording, RecorderThatCannotOpenSaysWhy) {
    ZRecorder rec;
    std::string error;
    EXPECT_FALSE(rec.open("/nonexistent-dir/rec.txt", &error));
    EXPECT_EQ(error, "/nonexistent-dir/rec.txt: No such file or directory");
    EXPECT_FALSE(rec.isOpen());
}

TEST(Recording, RecorderChecksThatTheHeaderReachedTheFile) {
    ZRecorder rec;
    // /dev/full opens, then refuses the header's flush.
    std::string error;
    EXPECT_FALSE(rec.open("/dev/full", &error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
}

TEST(Recording, FramesToPaintEndWithTheLastEventOrJustBeforeAnEsc) {
    // Frames count from 0, so a last event on frame 40 needs 41 frames, 0 to 40. An Esc on frame
    // 40 gives 40, as that frame is left out. A recording without events still gives 1, although
    // its last frame is -1.
    struct Case {
        const char* text;
        int frames;
    } cases[] = {
        {"vux-recording 1\n", 1},
        {"vux-recording 1\n0 reshape 10 10\n", 1},
        {"vux-recording 1\n0 reshape 10 10\n40 motion 1 1\n", 41},
        {"vux-recording 1\n0 reshape 10 10\n40 key 27 0 1 1\n", 40},
        {"vux-recording 1\n0 reshape 10 10\n40 key 27 1 1 1\n", 41}, // special 27 is no Esc
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        ZReplay replay;
        ASSERT_TRUE(replay.read(in, "f.txt", nullptr));
        EXPECT_EQ(zktoolkit::replayFrameCount(replay), c.frames) << c.text;
    }
}

} // namespace
