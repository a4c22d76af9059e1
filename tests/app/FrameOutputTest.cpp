// Frames written offscreen: the worker threads write exactly the files that
// one thread writes in order; every file is whole or absent (a write that
// fails midway stops the run, naming the file; a link planted at a frame's
// name is replaced, not followed); the painting itself is the same whatever
// takes the frames.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/FrameSinks.h"
#include "tests/support/GLFixture.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFile.h"
#include "output/ZFrameWriter.h"
#include "record/ZReplay.h"
#include "toolkit/replayframes.h"
#include "shell/shell.h"

namespace {

const int W = 240, H = 150;

// Two strokes, the logo shown over the second, a reshuffle and a third
// stroke: 70 frames of a 240x150 window.
std::string recording() {
    std::ostringstream r;
    r << "vux-recording 1\n0 reshape " << W << " " << H << "\n2 button 0 0 20 20\n";
    int f = 2;
    for (int i = 1; i <= 16; i++)
        r << f++ << " motion " << 20 + 12 * i << " " << 20 + 5 * i << "\n";
    r << f << " button 0 1 212 100\n" << f << " key 108 0 0 0\n";
    r << ++f << " button 2 0 200 30\n";
    for (int i = 1; i <= 14; i++)
        r << f++ << " motion " << 200 - 11 * i << " " << 30 + 7 * i << "\n";
    r << f << " button 2 1 46 128\n" << f + 2 << " key 32 0 0 0\n";
    f += 4;
    r << f << " button 1 0 30 120\n";
    for (int i = 1; i <= 12; i++)
        r << f++ << " motion " << 30 + 15 * i << " " << 120 - 8 * i << "\n";
    r << f << " button 1 1 210 24\n" << f + 20 << " passive 5 5\n";
    return r.str();
}

class FrameOutput : public GLTest {
  protected:
    std::string dir;
    // Read again for every painting, which uses it up; the stream outlives it.
    std::unique_ptr<std::istringstream> source;
    std::unique_ptr<ZReplay> replay;

    void SetUp() override {
        GLTest::SetUp();
        useSize(W, H);
        dir = makeTempDir("vux-frame-output").string();
        readReplay();
    }
    void readReplay() {
        replay.reset(new ZReplay);
        source.reset(new std::istringstream(recording()));
        std::string error;
        ASSERT_TRUE(replay->read(*source, "painting.txt", &error)) << error;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        GLTest::TearDown();
    }
    // Paints the replay from a fresh painter into sinks; the status, with
    // standard error in *err.
    int paint(const std::vector<ZFrameSink*>& sinks, std::string* err = nullptr) {
        readReplay();
        resetShell();
        useSize(W, H);
        testing::internal::CaptureStderr();
        int status = zktoolkit::paintReplay(*replay, sinks);
        std::string text = testing::internal::GetCapturedStderr();
        if (err) *err = text;
        return status;
    }
};

TEST_F(FrameOutput, WorkersWriteTheFilesOneThreadWritesInOrder) {
    const int count = zktoolkit::replayFrameCount(*replay);
    ASSERT_GT(count, 60);
    KeepingSink kept;
    ZFrameWriter inOrder(dir + "/one", 0);
    ASSERT_TRUE(inOrder.open(nullptr));
    ASSERT_EQ(paint({&inOrder, &kept}), 0);
    ZFrameWriter workers(dir + "/many", 6);
    ASSERT_TRUE(workers.open(nullptr));
    ASSERT_EQ(paint({&workers}), 0);

    ASSERT_EQ(filesIn(dir + "/many").size(), (size_t)count) << "no more and no fewer files";
    for (int n = 1; n <= count; n++) {
        std::string one = fileText(ZFrameWriter::framePath(dir + "/one", n));
        ASSERT_FALSE(one.empty()) << "frame " << n;
        ASSERT_EQ(one, fileText(ZFrameWriter::framePath(dir + "/many", n))) << "frame " << n;
    }
    // The files hold the frames as painted.
    for (int n : {1, 20, 40, count}) {
        int w = 0, h = 0;
        EXPECT_TRUE(pngRGB(ZFrameWriter::framePath(dir + "/one", n), &w, &h) ==
                    kept.frames[n - 1]->rgb)
            << "frame " << n;
        EXPECT_EQ(w, W);
        EXPECT_EQ(h, H);
    }
}

TEST_F(FrameOutput, AWriteThatFailsMidwayStopsTheRunNamingTheFile) {
    // From frame 20 on the directory is gone and a file has its name, so no
    // frame can be made there (this works for root too, unlike permissions).
    const std::string frames = dir + "/frames";
    ZFrameWriter writer(frames, 4);
    ASSERT_TRUE(writer.open(nullptr));
    SteppingSink step(writer, [&](int n) {
        if (n != 20) return;
        ASSERT_EQ(std::rename(frames.c_str(), (dir + "/moved").c_str()), 0);
        std::ofstream(frames) << "not a directory";
    });
    std::string err;
    EXPECT_EQ(paint({&step}, &err), 1);
    const std::string expected = "vux: cannot create " + frames + "/0000";
    ASSERT_NE(err.find(expected), std::string::npos) << err;
    std::string message = err.substr(err.find(expected));
    EXPECT_NE(message.find(".png: Not a directory\n"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
    EXPECT_LT(step.taken, zktoolkit::replayFrameCount(*replay)) << "the run went on";
    // What was written before is whole: every file a PNG of the frame's
    // size, no temporary file left.
    std::vector<std::string> written = filesIn(dir + "/moved");
    EXPECT_GE(written.size(), 10u);
    for (const std::string& name : written) {
        ASSERT_NE(name[0], '.') << name;
        int w = 0, h = 0;
        pngRGB(dir + "/moved/" + name, &w, &h);
        EXPECT_EQ(w, W) << name;
    }
}

TEST_F(FrameOutput, ALinkAtAFramesNameIsReplacedNotFollowed) {
    const std::string frames = dir + "/frames", target = dir + "/precious.txt";
    ASSERT_EQ(mkdir(frames.c_str(), 0777), 0);
    std::ofstream(target) << "keep me";
    ASSERT_EQ(symlink(target.c_str(), ZFrameWriter::framePath(frames, 3).c_str()), 0);
    ZFrameWriter writer(frames, 2);
    ASSERT_EQ(paint({&writer}), 0);
    EXPECT_EQ(fileText(target), "keep me");
    struct stat st;
    ASSERT_EQ(lstat(ZFrameWriter::framePath(frames, 3).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link is still there";
    int w = 0, h = 0;
    pngRGB(ZFrameWriter::framePath(frames, 3), &w, &h);
    EXPECT_EQ(w, W);
    for (const std::string& name : filesIn(frames))
        EXPECT_NE(name[0], '.') << "a temporary file is left: " << name;
}

} // namespace
