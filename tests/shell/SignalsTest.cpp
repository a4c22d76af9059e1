// Stop signals are noted, not acted on at once; the child registered to be
// killed on one is killed at once; and the program ends in one place with
// the status chosen first.
#include <gtest/gtest.h>

#include <Magick++.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "shell/shell.h"
#include "shell/signals.h"

namespace {

class StopSignals : public ::testing::Test {
  protected:
    void SetUp() override {
        zktoolkit::resetStopSignal();
        zktoolkit::catchStopSignals();
    }
    void TearDown() override {
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            std::signal(s, SIG_DFL);
        zktoolkit::resetStopSignal();
    }

    // A child that only waits to be killed, with the signals' default actions.
    static pid_t waitingChild() {
        pid_t pid = fork();
        if (pid == 0) {
            std::signal(SIGTERM, SIG_DFL);
            for (;;)
                pause();
        }
        return pid;
    }
    // How the child ended: the signal that killed it, 0 if it still runs.
    static int killedBy(pid_t pid, bool wait) {
        int status = 0;
        if (waitpid(pid, &status, wait ? 0 : WNOHANG) != pid) return 0;
        return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
    }
};

// Each stop signal, the image library started after the handlers were set
// included (its own would end the program at once): noted, the program
// goes on.
TEST_F(StopSignals, EachIsNotedAndTheProgramGoesOn) {
    Magick::InitializeMagick(nullptr);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        zktoolkit::resetStopSignal();
        zktoolkit::catchStopSignals();
        EXPECT_EQ(zktoolkit::stopSignal(), 0);
        std::raise(s);
        EXPECT_EQ(zktoolkit::stopSignal(), s) << strsignal(s);
    }
}

// Two stop signals in a row: the first noted, the second ends the program
// at once, from the handler, with 128 + the first; the flush calls do not
// run (nothing more is saved).
void stopTwice(int first, int second) {
    zktoolkit::resetStopSignal();
    zktoolkit::catchStopSignals();
    zktoolkit::addFlushOnStop([] { std::fputs("flushed\n", stderr); });
    std::raise(first);
    std::fputs("noted\n", stderr);
    std::raise(second);
    std::fputs("went on\n", stderr);
    std::exit(0);
}

TEST_F(StopSignals, ASecondEndsTheProgramAtOnceWithTheFirstsStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        int first, second, status;
    } cases[] = {
        {SIGTERM, SIGTERM, 143},
        {SIGINT, SIGINT, 130},
        {SIGHUP, SIGTERM, 129},
        {SIGQUIT, SIGINT, 131},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(stopTwice(c.first, c.second), ::testing::ExitedWithCode(c.status), "^noted\n$")
            << strsignal(c.first) << ", then " << strsignal(c.second);
}

TEST_F(StopSignals, KillTheRegisteredChildAtOnce) {
    pid_t child = waitingChild();
    ASSERT_GT(child, 0);
    zktoolkit::killOnStopSignal((int)child);
    std::raise(SIGTERM);
    EXPECT_EQ(killedBy(child, true), SIGKILL);

    // Registered after the signal came: killed at once too.
    pid_t late = waitingChild();
    zktoolkit::killOnStopSignal((int)late);
    EXPECT_EQ(killedBy(late, true), SIGKILL);

    // Let go of: left alone.
    zktoolkit::resetStopSignal();
    pid_t other = waitingChild();
    zktoolkit::killOnStopSignal((int)other);
    zktoolkit::killOnStopSignal(0);
    std::raise(SIGHUP);
    usleep(100000);
    EXPECT_EQ(killedBy(other, false), 0);
    kill(other, SIGTERM);
    EXPECT_EQ(killedBy(other, true), SIGTERM);
}

// The flush calls run once. A second end begun while the first is under
// way (from a flush call, or from an exit handler as the window library's
// clean-up calls the close hook) keeps the status chosen first.
void endFromAFlushCall() {
    zktoolkit::resetStopSignal();
    zktoolkit::addFlushOnStop([] {
        std::fputs("flushed\n", stderr);
        zktoolkit::endProgram(0);
    });
    zktoolkit::endProgram(3);
}

void endFromAnExitHandler() {
    zktoolkit::resetStopSignal();
    std::atexit([] { zktoolkit::endProgram(0); });
    zktoolkit::endProgram(3);
}

TEST(EndProgram, ASecondEndKeepsTheStatusChosenFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(endFromAFlushCall(), ::testing::ExitedWithCode(3), "^flushed\n$");
    EXPECT_EXIT(endFromAnExitHandler(), ::testing::ExitedWithCode(3), "");
}

} // namespace
