// Frame sinks encode below the painting: a thread (or child) is lowered 10
// steps of nice, never past 19. Which files in a directory are frame files
// (older ones past a painting are found, temporary ones are not), and a
// video of no frame is not made.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/TempDir.h"
#include "output/ZFrameSink.h"
#include "output/ZFrameWriter.h"
#include "output/ZVideoWriter.h"

namespace {

int niceOfThisThread() {
    return getpriority(PRIO_PROCESS, (id_t)syscall(SYS_gettid));
}

TEST(FrameSink, RunBelowPaintingLowersTenStepsUpTo19) {
    int start = 0, once = 0, twice = 0, thrice = 0;
    std::thread t([&] {
        int tid = (int)syscall(SYS_gettid);
        start = niceOfThisThread();
        ZFrameSink::runBelowPainting(tid);
        once = niceOfThisThread();
        ZFrameSink::runBelowPainting(tid);
        twice = niceOfThisThread();
        ZFrameSink::runBelowPainting(tid);
        thrice = niceOfThisThread();
    });
    t.join();
    EXPECT_EQ(once, std::min(19, start + 10));
    EXPECT_EQ(twice, std::min(19, start + 20));
    EXPECT_EQ(thrice, 19);
    EXPECT_EQ(niceOfThisThread(), start); // the other thread only
    ZFrameSink::runBelowPainting(-1);     // no such process: nothing happens
}

TEST(FrameWriter, FrameFilesAreTheNamesItWrites) {
    struct Case {
        const char* name;
        int number;
    } cases[] = {
        {"000001.png", 1},
        {"123456.png", 123456},
        {"1000000.png", 1000000},
        {"000000.png", 0},
        {"0000015.png", 0},
        {"12345.png", 0},
        {"000001.PNG", 0},
        {"00000a.png", 0},
        {"000001.png~", 0},
        {".000001.png.Xy12ab", 0}, // a frame being written
        {"-00001.png", 0},
        {"000001", 0},
        {".png", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZFrameWriter::frameNumber(c.name), c.number) << c.name;
}

TEST(FrameWriter, FramesAfterCountsOnlyFrameFilesPastTheLast) {
    TempDir temp("vux-leftovers");
    const std::string dir = temp.string();
    for (int n : {1, 2, 9, 10, 11, 40, 1000000})
        std::ofstream(ZFrameWriter::framePath(dir, n)) << "x";
    for (const char* other : {"0000012.png", "notes.png", ".000013.png.ab12Cd", "000014.gif"})
        std::ofstream(dir + "/" + other) << "x";
    ZFrameWriter::Leftovers past10 = ZFrameWriter::framesAfter(dir, 10);
    EXPECT_EQ(past10.count, 3);
    EXPECT_EQ(past10.lowest, 11);
    EXPECT_EQ(past10.highest, 1000000);
    EXPECT_EQ(ZFrameWriter::framesAfter(dir, 1000000).count, 0);
    EXPECT_EQ(ZFrameWriter::framesAfter(dir + "/none", 0).count, 0);
}

// ffmpeg given no frame ends well and leaves an empty file: no video.
TEST(VideoWriter, NoFrameMakesNoVideo) {
    if (ZVideoWriter::findFfmpeg().empty()) GTEST_SKIP() << ZVideoWriter::missingFfmpeg();
    TempDir temp("vux-empty-video");
    for (const char* name : {"empty.gif", "empty.mp4"}) {
        const std::string path = temp.string() + "/" + name;
        ZVideoWriter video(path, 30, false);
        std::string error;
        ASSERT_TRUE(video.start(16, 16, &error)) << error;
        EXPECT_FALSE(video.finish(true, &error));
        EXPECT_EQ(error, std::string("no frame was painted: ") + path + " is not made");
        EXPECT_TRUE(filesIn(temp.string()).empty()) << filesIn(temp.string())[0];
    }
}

// The frame sizes ffmpeg takes for each format, at the edges: the H.264
// encoder's sides (an odd one padded first), a GIF's 16-bit sides, and
// ffmpeg's own (width + 128) * (height + 128) < 2^28 for every picture.
TEST(VideoWriter, SizeRefusedAtTheEncodersLimits) {
    using F = ZVideoWriter::Format;
    struct Case {
        F format;
        int w, h;
        // What follows "a video frame of WxH is too large"; "" when taken.
        const char* reason;
    } cases[] = {
        {F::Mp4, 2, 2, ""},
        {F::Mp4, 1, 1, ""},
        {F::Mp4, 16384, 16000, ""},
        {F::Mp4, 16254, 16254, ""},
        {F::Mp4, 16384, 16128, ""},
        {F::Mp4, 16384, 16129, " for ffmpeg"}, // padded to 16130
        {F::Mp4, 16255, 16255, " for ffmpeg"}, // padded to 16256
        {F::Mp4, 16384, 16384, " for ffmpeg"},
        {F::Mp4, 16385, 16, ": an H.264 frame's sides are at most 16384 pixels"},
        {F::Mp4, 16, 16385, ": an H.264 frame's sides are at most 16384 pixels"},
        {F::Gif, 16255, 16255, ""},
        {F::Gif, 16384, 16128, ""},
        {F::Gif, 16384, 16129, " for ffmpeg"},
        {F::Gif, 65535, 16, ""},
        {F::Gif, 65536, 16, ": a GIF frame's sides are at most 65535 pixels"},
        {F::Gif, 16384, 16384, " for ffmpeg"},
    };
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        const std::string refused = ZVideoWriter::sizeRefused(c.format, c.w, c.h);
        if (!*c.reason)
            EXPECT_EQ(refused, "") << size;
        else
            EXPECT_EQ(refused.rfind("a video frame of " + size + " is too large" + c.reason, 0), 0u)
                << size << ": " << refused;
    }
}

} // namespace
