// The progress line: updated in place on a terminal and ended before any
// other message; in a log, whole lines every tenth of the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "draw/ZProgress.h"
#include "draw/messages.h"

namespace {

// What the progress of a run of total steps writes, with a message of
// another part of the program after step `messageAfter` (0: none).
std::string progressText(int total, bool terminal, int messageAfter) {
    std::FILE* f = std::tmpfile();
    {
        ZProgress progress(total, f, terminal);
        for (int k = 1; k <= total; k++) {
            progress.show(k);
            if (k == messageAfter) {
                zktoolkit::endProgressLine();
                std::fputs("vux: a message\n", f);
            }
        }
        progress.finish();
    }
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
        text += (char)c;
    std::fclose(f);
    return text;
}

TEST(Progress, OnATerminalOneLineIsUpdatedAndEndsBeforeAMessage) {
    EXPECT_EQ(progressText(3, true, 0),
              "\rvux: frame 1 of 3\rvux: frame 2 of 3\rvux: frame 3 of 3\n");
    EXPECT_EQ(progressText(3, true, 2), "\rvux: frame 1 of 3\rvux: frame 2 of 3\n"
                                        "vux: a message\n"
                                        "\rvux: frame 3 of 3\n");
}

TEST(Progress, InALogWholeLinesComeEveryTenthOfTheRun) {
    std::string expected;
    for (int k = 4; k <= 40; k += 4)
        expected += "vux: frame " + std::to_string(k) + " of 40\n";
    EXPECT_EQ(progressText(40, false, 0), expected);
    EXPECT_EQ(progressText(2, false, 0), "vux: frame 1 of 2\nvux: frame 2 of 2\n");
    // A message goes between whole lines; nothing to end.
    EXPECT_EQ(progressText(2, false, 1), "vux: frame 1 of 2\nvux: a message\nvux: frame 2 of 2\n");
}

// A sketch's lines carry its own name, the last part of argv[0].
TEST(Progress, LinesStartWithTheProgramsName) {
    struct {
        const char* argv0;
        const char* name;
    } cases[] = {
        {"/home/me/sketches/build/hello", "hello"},
        {"./chain", "chain"},
        {"type", "type"},
        {"", "type"},      // nothing to take: the name stays
        {nullptr, "type"}, // nor here
        {"build/", "type"},
    };
    for (const auto& c : cases) {
        zktoolkit::setProgramName(c.argv0);
        EXPECT_STREQ(zktoolkit::programName(), c.name) << (c.argv0 ? c.argv0 : "null");
    }
    zktoolkit::setProgramName("hello");
    std::string text = progressText(1, false, 0);
    zktoolkit::setProgramName("vux");
    EXPECT_EQ(text, "hello: frame 1 of 1\n");
}

} // namespace
