// Frame sinks encode below the painting: a thread (or child) is lowered 10
// steps of nice, never past 19.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "output/ZFrameSink.h"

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

} // namespace
