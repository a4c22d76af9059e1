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

} // namespace
