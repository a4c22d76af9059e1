// How a headless run of a sketch ends: stop() after the last frame (and its
// exception reported as any hook's), a message however long kept to one
// short line, and stop signals: the first waits for the frame, a second
// ends a program stuck in a hook at once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw/messages.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kName = "zk_ending_sketch: ";

bool haveFfmpeg() {
    return std::system("command -v ffmpeg >/dev/null 2>&1") == 0;
}

class SketchEnding : public ::testing::Test {
  protected:
    TempDir dir{"zk-ending"};

    ProgramRun run(const std::string& ending, const std::string& outputs) {
        return runProgram(ZK_ENDING_SKETCH, outputs + " --count 3 --size 64x48", 120,
                          "ZK_ENDING=" + ending);
    }
    // The outputs of every kind of headless run: frames, a video of each
    // format (when ffmpeg is there), both at once.
    std::vector<std::string> outputs() const {
        std::vector<std::string> all = {"--frames " + dir.string() + "/frames"};
        if (haveFfmpeg())
            for (const char* video : {"a.mp4", "b.gif"})
                all.push_back("--force --video " + dir.string() + "/" + video);
        if (haveFfmpeg())
            all.push_back("--frames " + dir.string() + "/both --force --video " + dir.string() +
                          "/both.mp4");
        return all;
    }
};

TEST_F(SketchEnding, StopRunsAfterTheLastFrameOfEveryHeadlessRun) {
    for (const std::string& out : outputs()) {
        SCOPED_TRACE(out);
        ProgramRun r = run("", out);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "stop() after 3 frames\n");
        EXPECT_EQ(withoutProgress(r.err), "");
    }
}

TEST_F(SketchEnding, WhatStopThrowsIsOneLineAndStatusOne) {
    for (const std::string& out : outputs()) {
        SCOPED_TRACE(out);
        ProgramRun r = run("stop-throws", out);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(withoutProgress(r.err), kName + "stop() failed on two lines\n");
    }
    // The frames were all written before stop() ran.
    struct stat st;
    EXPECT_EQ(::stat((dir.string() + "/frames/000003.png").c_str(), &st), 0);
}

// A 1 MiB message of many lines: its first kMessageBytes bytes on one line
// and its size; stop() does not run after a hook's exception.
TEST_F(SketchEnding, AVeryLongMessageIsCutToOneLine) {
    ProgramRun r = run("long", "--frames " + dir.string() + "/frames");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    std::string err = withoutProgress(r.err);
    const std::string tail = " ... (1048576 bytes in all)\n";
    ASSERT_LE(err.size(), kName.size() + zktoolkit::kMessageBytes + tail.size()) << err.size();
    ASSERT_GT(err.size(), kName.size() + zktoolkit::kMessageBytes - 30 + tail.size());
    EXPECT_EQ(err.rfind(kName + "a line of a long message a line", 0), 0u);
    EXPECT_EQ(err.substr(err.size() - tail.size()), tail);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

// The first stop signal is acted on between frames: 128 + the signal, the
// frames painted so far whole, stop() not run.
TEST_F(SketchEnding, AStopSignalEndsTheRunBetweenFrames) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        StartedProgram p(
            ZK_ENDING_SKETCH,
            {"--frames", dir.string() + "/frames", "--count", "100000", "--size", "64x48"},
            {"ZK_ENDING=slow"});
        ASSERT_TRUE(p.waitForOutput("painting\n", 60)) << p.err();
        p.signal(sig);
        EXPECT_EQ(p.waitForExit(60), 128 + sig) << p.err();
        EXPECT_EQ(p.out(), "painting\n");
        EXPECT_EQ(withoutProgress(p.err()), "");
    }
}

// A sketch stuck in a hook (opening a FIFO no one writes): the first TERM
// waits for a frame that never comes, a second ends it at once with 143.
TEST_F(SketchEnding, ASecondStopSignalEndsASketchStuckInAHook) {
    const std::string fifo = dir.string() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        int first, second, status;
    } cases[] = {{SIGTERM, SIGTERM, 143}, {SIGINT, SIGTERM, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(strsignal(c.first));
        StartedProgram p(ZK_ENDING_SKETCH,
                         {"--frames", dir.string() + "/frames", "--count", "10", "--size", "64x48"},
                         {"ZK_ENDING=block", "ZK_ENDING_FIFO=" + fifo});
        ASSERT_TRUE(p.waitForOutput("blocking\n", 60)) << p.err();
        p.signal(c.first);
        EXPECT_EQ(p.waitForExit(0.5), -1) << "the first signal waits for the next frame";
        p.signal(c.second);
        EXPECT_EQ(p.waitForExit(10), c.status) << p.err();
        EXPECT_EQ(p.out(), "blocking\n");
    }
}

} // namespace
