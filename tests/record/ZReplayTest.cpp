// Recordings on disk: what the recorder writes, what the reader accepts, and
// the one-line message with file and line for everything it refuses.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "shell/ZInputEvent.h"
#include "record/ZRecorder.h"
#include "record/ZReplay.h"
#include "tests/support/ReplayEvents.h"
#include "tests/support/TextFile.h"
#include "toolkit/replayframes.h"

namespace {

std::string tempPath(const char* name) {
    return "/tmp/vux-replaytest-" + std::to_string(getpid()) + "-" + name;
}

std::vector<ZInputEvent> everyKind() {
    return {
        ZInputEvent::reshape(0, 160, 120),
        ZInputEvent::reshape(0, 1440, 900),
        ZInputEvent::motion(0, 695, 457, true),
        ZInputEvent::mouseButton(3, 2, 0, 500, 450),
        ZInputEvent::motion(3, 510, 451, false),
        ZInputEvent::motion(4, -20, 5000, false),
        ZInputEvent::mouseButton(9, 2, 1, 520, 452),
        ZInputEvent::keyDown(9, 115, 0, 1, 2),
        ZInputEvent::keyUp(10, 115, 0, 1, 2),
        ZInputEvent::keyDown(12, 12, 1, 3, 4),
        ZInputEvent::keyDown(12, 8, 0, 3, 4),
        ZInputEvent::reshape(20, 160, 120),
        ZInputEvent::keyUp(21, 101, 1, 0, 0),
        ZInputEvent::keyDown(21, 26, 0, 5, 6, ZInputEvent::kCtrl | ZInputEvent::kShift),
        ZInputEvent::keyUp(21, 8, 0, 5, 6, ZInputEvent::kShift),
        ZInputEvent::keyDown(21, 101, 1, 0, 0, ZInputEvent::kAlt),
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
    EXPECT_EQ(replay.eventCount(), (long)everyKind().size());
    EXPECT_EQ(replay.width(), 1440); // the largest reshape: the full screen
    EXPECT_EQ(replay.height(), 900);
    EXPECT_EQ(replay.lastFrame(), 21);
    EXPECT_EQ(takeEvents(replay), everyKind());
    std::remove(path.c_str());
}

TEST(Recording, ReaderSkipsBlankAndCommentLinesAndCarriageReturns) {
    std::istringstream in("vux-recording 1\r\n"
                          "# made by hand\n"
                          "\n"
                          "0 reshape 320 200\r\n"
                          "  5   button 0 0 1 2  \n");
    ZReplay replay;
    std::string error;
    ASSERT_TRUE(replay.read(in, "hand.txt", &error)) << error;
    std::vector<ZInputEvent> events = takeEvents(replay);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], ZInputEvent::mouseButton(5, 0, 0, 1, 2));
}

// Modifiers are written only when held, as a last number: lines without it
// (every file written before it existed) read as keys with none.
TEST(Recording, ModifiersAreALastNumberOfKeyLinesWhenHeld) {
    EXPECT_EQ(ZRecorder::line(ZInputEvent::keyDown(4, 8, 0, 1, 2)), "4 key 8 0 1 2");
    EXPECT_EQ(ZRecorder::line(ZInputEvent::keyDown(4, 26, 0, 1, 2, 3)), "4 key 26 0 1 2 3");
    EXPECT_EQ(ZRecorder::line(ZInputEvent::keyUp(4, 25, 0, 1, 2, 2)), "4 keyup 25 0 1 2 2");
    std::istringstream in("vux-recording 1\n4 key 26 0 1 2\n5 key 26 0 1 2 0\n6 key 26 0 1 2 7\n");
    ZReplay replay;
    std::string error;
    ASSERT_TRUE(replay.read(in, "mods.txt", &error)) << error;
    EXPECT_EQ(takeEvents(replay),
              (std::vector<ZInputEvent>{ZInputEvent::keyDown(4, 26, 0, 1, 2, 0),
                                        ZInputEvent::keyDown(5, 26, 0, 1, 2, 0),
                                        ZInputEvent::keyDown(6, 26, 0, 1, 2, 7)}));
}

TEST(Recording, AFileWithOnlyTheHeaderHasNoEventsAndNoSize) {
    std::istringstream in("vux-recording 1\n");
    ZReplay replay;
    ASSERT_TRUE(replay.read(in, "empty.txt", nullptr));
    EXPECT_EQ(replay.eventCount(), 0);
    EXPECT_EQ(replay.peek(), nullptr);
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
        {"vux-recording 2\n0 reshape 1 1\n",
         "1: recording format version 2 is not known (this program reads version 1)"},
        // A header message quotes what it found, printable, and what it wanted.
        {"vux-recording 1 \n", "1: not a vux recording: the first line is \"vux-recording 1 \", "
                               "where \"vux-recording 1\" is expected"},
        {"vux-rec\0rding 1\n"s, "1: not a vux recording: the first line is "
                                "\"vux-rec\\x00rding 1\", where \"vux-recording 1\" is expected"},
        {"vux-recording 1.0\n", "1: not a vux recording: the first line is \"vux-recording 1.0\""},
        {"\xef\xbb\xbfvux-recording 1\n", "1: not a vux recording: the first line is "
                                          "\"\\xef\\xbb\\xbfvux-recording 1\""},
        {std::string(2000, 'v') + "\n",
         "1: not a vux recording: the first line is longer than 1024 characters"},
        {"vux-recording 1\n0 reshape 320 200\n7\n", "3: expected a frame number and an event"},
        {"vux-recording 1\nx motion 1 2\n", "2: bad frame number \"x\""},
        {"vux-recording 1\n-1 motion 1 2\n", "2: bad frame number \"-1\""},
        {"vux-recording 1\n99999999999 motion 1 2\n", "2: bad frame number"},
        // Frames are bounded well below where counting them could overflow.
        {"vux-recording 1\n2147483647 motion 1 2\n",
         "2: bad frame number \"2147483647\" (frames are 0 to 100000000)"},
        {"vux-recording 1\n100000001 motion 1 2\n", "2: bad frame number \"100000001\""},
        {"vux-recording 1\n3 \x01\x7f 1 2\n", "2: unknown event \"\\x01\\x7f\""},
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
        {"vux-recording 1\n3 key 97 0 1 2 8\n", "2: modifiers out of range"},
        {"vux-recording 1\n3 keyup 97 0 1 2 -1\n", "2: modifiers out of range"},
        {"vux-recording 1\n3 key 97 0 1 2 1 1\n",
         "2: \"key\" takes 4 numbers (key special x y), then the modifiers if any"},
        {"vux-recording 1\n3 key 97 0 1\n", "2: \"key\" takes 4 numbers"},
        {"vux-recording 1\n3 motion 1 2 3\n", "2: \"motion\" takes 2 numbers (x y)"},
        {"vux-recording 1\n0 reshape 0 900\n", "2: window size out of range"},
        {"vux-recording 1\n0 reshape 1440 40000\n", "2: window size out of range"},
        {"vux-recording 1\n5 motion 1 2\n4 motion 1 2\n", "3: frame 4 comes before frame 5"},
        // Not the last line, or the last with its line end: not cut off.
        {"vux-recording 1\n5 motion 1 2\n6 mot\n", "3: unknown event \"mot\""},
        {"vux-recording 1\n5 mot\n6 motion 1 2", "2: unknown event \"mot\""},
        {"vux-recording 1\n" + std::string(1025, '#') + "\n",
         "2: longer than 1024 characters, which no line of a recording is"},
        {"vux-recording 1\n" + std::string(5000, ' '), "2: longer than 1024 characters"},
        {"vux-recording 1\n5 motion 1 2\n6 motion 1 2\0 3\n"s, "3: not text"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        ZReplay replay;
        std::string error;
        EXPECT_FALSE(replay.read(in, "bad.txt", &error)) << c.text;
        EXPECT_EQ(error.rfind(std::string("bad.txt:") + c.message, 0), 0u)
            << "for " << c.text << " got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_TRUE(replay.finished()); // nothing half-read is kept
        EXPECT_EQ(replay.eventCount(), 0);
        EXPECT_EQ(replay.width(), 0);
    }
}

// Reading goes line by line and stops at the first bad line, so neither a
// file without line ends nor a huge one with a bad line near its start is
// read into memory (each of these once grew without bound or to twice the
// file's size before answering).
TEST(Recording, AFileIsReadLineByLineUpToItsFirstBadLine) {
    std::string error;
    ZReplay zeros;
    EXPECT_FALSE(zeros.load("/dev/zero", &error));
    EXPECT_EQ(error, "/dev/zero:1: not a vux recording: the first line is longer than 1024 "
                     "characters, which no line of a recording is");

    // A gigabyte of NUL bytes behind a bad third line, in a sparse file.
    std::string path = tempPath("huge.txt");
    {
        std::ofstream f(path, std::ios::binary);
        f << "vux-recording 1\n0 reshape 64 48\n3 mot1on 1 2\n";
    }
    ASSERT_EQ(truncate(path.c_str(), 1L << 30), 0);
    ZReplay huge;
    EXPECT_FALSE(huge.load(path, &error));
    EXPECT_EQ(error, path + ":3: unknown event \"mot1on\"");
    std::remove(path.c_str());

    // The longest line there may be is read.
    std::istringstream longest("vux-recording 1\n" + std::string(1024, '#') + "\r\n" +
                               "  3   motion 1 2" + std::string(1008, ' ') + "\n");
    ZReplay replay;
    ASSERT_TRUE(replay.read(longest, "long.txt", &error)) << error;
    EXPECT_EQ(takeEvents(replay), std::vector<ZInputEvent>{ZInputEvent::motion(3, 1, 2, false)});
}

// A recording whose last line was cut off (a full disk, a power cut) is
// replayed up to that line, with one warning naming it; the same line with
// a line end, or before other lines, is still a damaged line.
TEST(Recording, ACutOffLastLineIsDroppedWithOneWarning) {
    using namespace std::string_literals;
    struct Case {
        std::string tail;
        const char* reason;
    } cases[] = {
        {"6 mot", "unknown event \"mot\""},
        {"6 motion 1", "\"motion\" takes 2 numbers (x y)"},
        {"6", "expected a frame number and an event"},
        {"6 button 0 0 1 2\0\0"s, "not text"},
    };
    for (const Case& c : cases) {
        std::istringstream in("vux-recording 1\n0 reshape 64 48\n# a comment\n5 motion 1 2\n" +
                              c.tail);
        ZReplay replay;
        std::string error;
        testing::internal::CaptureStderr();
        bool ok = replay.read(in, "cut.txt", &error);
        std::string warning = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(warning,
                  std::string("vux: cut.txt:5: the recording is cut off in its last line (") +
                      c.reason + "); the events before it are replayed\n");
        EXPECT_EQ(replay.eventCount(), 2);
        EXPECT_EQ(replay.lastFrame(), 5);
        EXPECT_EQ(zktoolkit::replayFrameCount(replay), 6);
        EXPECT_EQ(takeEvents(replay),
                  (std::vector<ZInputEvent>{ZInputEvent::reshape(0, 64, 48),
                                            ZInputEvent::motion(5, 1, 2, false)}));
        EXPECT_EQ(replay.failure(), ""); // the delivery stops before the tail, silently
    }
    // A whole last line without its line end is an event like any other.
    std::istringstream whole("vux-recording 1\n5 motion 1 2\n6 motion 3 4");
    ZReplay replay;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(replay.read(whole, "whole.txt", nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(replay.eventCount(), 2);
}

// A recording ends at its first Esc: nothing after it is read or replayed.
TEST(Recording, ARecordedEscEndsTheRecording) {
    std::istringstream in("vux-recording 1\n0 reshape 64 48\n3 button 0 0 1 2\n"
                          "7 key 27 0 1 2\n8 button 0 1 1 2\n9 wiggle\n");
    ZReplay replay;
    std::string error;
    ASSERT_TRUE(replay.read(in, "esc.txt", &error)) << error;
    EXPECT_TRUE(replay.endsAtEsc());
    EXPECT_EQ(replay.lastFrame(), 7);
    EXPECT_EQ(takeEvents(replay),
              (std::vector<ZInputEvent>{ZInputEvent::reshape(0, 64, 48),
                                        ZInputEvent::mouseButton(3, 0, 0, 1, 2)}));
}

// Lines are read again while they are handed over: a file changed since it
// was loaded ends the replay at the line that no longer parses.
TEST(Recording, AFileChangedWhileReplayedEndsTheReplayWithItsLine) {
    std::string path = tempPath("changed.txt");
    // The change lies beyond what the reader has buffered when it starts.
    std::string before = "vux-recording 1\n0 reshape 64 48\n";
    for (int i = 0; i < 1000; i++)
        before += "# " + std::string(70, '-') + "\n";
    before += "3 motion 1 2\n4 ";
    {
        std::ofstream f(path);
        f << before << "motion 5 6\n";
    }
    ZReplay replay;
    std::string error;
    ASSERT_TRUE(replay.load(path, &error)) << error;
    ASSERT_NE(replay.peek(), nullptr); // the delivery pass has begun
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((std::streamoff)before.size());
        f << "m0tion";
    }
    std::vector<ZInputEvent> events = takeEvents(replay);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(replay.failure(), path + ":1004: unknown event \"m0tion\"");
    std::remove(path.c_str());
}

TEST(Recording, AMissingOrUnreadableFileIsNamedInTheMessage) {
    ZReplay replay;
    std::string error;
    std::string missing = tempPath("does-not-exist.txt");
    EXPECT_FALSE(replay.load(missing, &error));
    EXPECT_EQ(error, missing + ": cannot be read: No such file or directory");
    EXPECT_FALSE(replay.load("/tmp", &error));
    EXPECT_EQ(error, "/tmp: cannot be read: Is a directory");
}

// A pipe is read once: its lines are checked as they come and replayed from
// a copy, bad ones refused with their line number as from a file.
TEST(Recording, APipeIsReplayedFromTheCopyItsCheckMade) {
    const std::string good = "vux-recording 1\n0 reshape 64 48\n3 button 0 0 1 2\n"
                             "5 motion 7 8\n6 key 27 0 7 8\n9 button 0 1 3 4\n";
    const std::string bad = "vux-recording 1\n0 reshape 64 48\n3 motoin 1 2\n";
    std::string fifo = tempPath("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto loadThroughPipe = [&](const std::string& text, ZReplay& replay, std::string* error) {
        std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << text; });
        bool ok = replay.load(fifo, error);
        writer.join();
        return ok;
    };
    ZReplay replay;
    std::string error;
    ASSERT_TRUE(loadThroughPipe(good, replay, &error)) << error;
    EXPECT_EQ(replay.eventCount(), 3);
    EXPECT_TRUE(replay.endsAtEsc());
    EXPECT_EQ(takeEvents(replay), (std::vector<ZInputEvent>{ZInputEvent::reshape(0, 64, 48),
                                                            ZInputEvent::mouseButton(3, 0, 0, 1, 2),
                                                            ZInputEvent::motion(5, 7, 8, false)}));
    EXPECT_TRUE(replay.failure().empty());

    ZReplay refused;
    EXPECT_FALSE(loadThroughPipe(bad, refused, &error));
    EXPECT_EQ(error, fifo + ":3: unknown event \"motoin\"");
    EXPECT_EQ(refused.peek(), nullptr);
    std::remove(fifo.c_str());
}

// A pipe that does not end (a generator of lines) is copied up to the
// limit, then refused in one line naming it; a recording within it is not.
TEST(Recording, APipeIsCopiedUpToItsLimit) {
    std::string fifo = tempPath("endless");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    void (*before)(int) = std::signal(SIGPIPE, SIG_IGN); // the writer outlives the reading
    struct Case {
        long long limit;
        bool ok;
    } cases[] = {{1 << 20, true}, {64 << 10, false}, {5000, false}};
    std::string text = "vux-recording 1\n";
    while (text.size() < (200 << 10))
        text += "0 passive 1 1\n";
    for (const Case& c : cases) {
        ZReplay replay;
        replay.maxPipeBytes = c.limit;
        std::string error;
        std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << text; });
        bool ok = replay.load(fifo, &error);
        writer.join();
        EXPECT_EQ(ok, c.ok) << c.limit << ": " << error;
        if (c.ok) continue;
        std::string limit = c.limit == (64 << 10) ? "65536 bytes" : "5000 bytes";
        EXPECT_EQ(error, fifo + ": more than " + limit +
                             " read from a pipe, which no recording is; copy it into a file "
                             "to replay it");
        EXPECT_EQ(replay.peek(), nullptr);
    }
    std::signal(SIGPIPE, before);
    std::remove(fifo.c_str());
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
    struct Case {
        const char* text;
        int frames;
    } cases[] = {
        {"vux-recording 1\n", 1},
        {"vux-recording 1\n0 reshape 10 10\n", 1},
        {"vux-recording 1\n0 reshape 10 10\n40 motion 1 1\n", 41},
        {"vux-recording 1\n0 reshape 10 10\n40 key 27 0 1 1\n", 40},
        {"vux-recording 1\n0 reshape 10 10\n40 key 27 1 1 1\n", 41}, // special 27 is no Esc
        {"vux-recording 1\n0 reshape 10 10\n40 key 27 0 1 1\n50 motion 1 1\n", 40},
        {"vux-recording 1\n100000000 motion 1 1\n", 100000001}, // the largest frame
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        ZReplay replay;
        ASSERT_TRUE(replay.read(in, "f.txt", nullptr));
        EXPECT_EQ(zktoolkit::replayFrameCount(replay), c.frames) << c.text;
    }
}

} // namespace
