// The read-back counters: every glReadPixels counts as a read; a read counts
// as waiting for the drawing unless an earlier read of the same open run
// already waited.
#include <gtest/gtest.h>

#include <Magick++.h>

#include <memory>

#include "tests/support/GLFixture.h"
#include "shell/pixels.h"

namespace {

using zktoolkit::PixelReadRun;

// The counters are never set back here, so SetUp notes where they stand and reads() and waits()
// give the difference. The notes are taken after GLTest::SetUp, which keeps any read made there
// out of the counts.
class PixelReads : public GLTest {
  protected:
    static void SetUpTestSuite() { Magick::InitializeMagick(nullptr); }

    long reads0 = 0, waits0 = 0;
    void SetUp() override {
        GLTest::SetUp();
        reads0 = zktoolkit::pixelReads();
        waits0 = zktoolkit::pixelReadsWaiting();
    }
    long reads() const { return zktoolkit::pixelReads() - reads0; }
    long waits() const { return zktoolkit::pixelReadsWaiting() - waits0; }
};

TEST_F(PixelReads, EveryReadOutsideARunWaits) {
    getScreenPixel(10, 10);
    getScreenPixel(11, 10);
    zktoolkit::getPixels();
    EXPECT_EQ(reads(), 3);
    EXPECT_EQ(waits(), 3);
}

TEST_F(PixelReads, ARunWaitsOnceForAllItsReadsNestedRunsIncluded) {
    {
        PixelReadRun run;
        getScreenPixel(10, 10);
        getScreenPixel(20, 10);
        {
            PixelReadRun inner;
            getScreenPixel(30, 10);
        }
        // The inner run has ended but the outer one is still open, so this read doesn't wait
        // again: four reads, one wait.
        getScreenPixel(40, 10);
    }
    EXPECT_EQ(reads(), 4);
    EXPECT_EQ(waits(), 1);
    {
        PixelReadRun next; // drawing may have happened in between
        getScreenPixel(10, 10);
        getScreenPixel(20, 10);
    }
    EXPECT_EQ(reads(), 6);
    EXPECT_EQ(waits(), 2);
    { PixelReadRun empty; }
    getScreenPixel(10, 10);
    EXPECT_EQ(waits(), 3) << "a run without reads leaves the next read waiting";
}

TEST_F(PixelReads, PixelsOutsideTheWindowAreNoReads) {
    // One run spans the whole test, so it also shows that the two rejected pixels don't use up the
    // run's single wait.
    PixelReadRun run;
    getScreenPixel(-1, 0);
    getScreenPixel(0, 900);
    EXPECT_EQ(reads(), 0);
    getScreenPixel(0, 0);
    EXPECT_EQ(reads(), 1);
    EXPECT_EQ(waits(), 1) << "the run's first real read waits";
}

} // namespace
