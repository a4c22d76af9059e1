// Journals of window sessions: where they go, what they are named, which are
// kept, which one is the newest, and one line when the directory cannot be
// made or written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/TextFile.h"
#include "shell/ZInputEvent.h"
#include "record/ZJournal.h"
#include "record/ZRecorder.h"

namespace {

// The environment variable name set to value (unset for null) while the
// object lives.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        const char* old = std::getenv(name);
        had = old != nullptr;
        if (had) before = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had)
            setenv(name, before.c_str(), 1);
        else
            unsetenv(name);
    }

  private:
    const char* name;
    bool had;
    std::string before;
};

class Journal : public ::testing::Test {
  protected:
    std::string dir;
    void SetUp() override { dir = makeTempDir("vux-journal").string(); }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        tzset(); // a test may have set TZ for a while
    }
    void touch(const std::string& name) { std::ofstream(dir + "/" + name) << "x\n"; }
    // Sets the time the file was last written to `ago` seconds before now.
    void written(const std::string& path, int ago) {
        timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - ago, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const std::string& path : ZJournal::list(dir, "vux"))
            out.push_back(path.substr(dir.size() + 1));
        return out;
    }
};

TEST_F(Journal, TheDirectoryFollowsXdgStateHomeElseHome) {
    struct Case {
        const char* state;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/s", "/h", "/s/app/sessions"},
        {nullptr, "/h", "/h/.local/state/app/sessions"},
        {"", "/h", "/h/.local/state/app/sessions"},
        {"relative/s", "/h", "/h/.local/state/app/sessions"}, // only absolute paths count
        {nullptr, nullptr, ""},
        {"/s", nullptr, "/s/app/sessions"},
        {nullptr, "relhome", ""},
        {"relative/s", "relhome", ""},
        {"/s", "relhome", "/s/app/sessions"},
    };
    for (const Case& c : cases) {
        ScopedEnv state("XDG_STATE_HOME", c.state), home("HOME", c.home);
        EXPECT_EQ(ZJournal::directory("app"), c.expected)
            << (c.state ? c.state : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

// A relative HOME or XDG_STATE_HOME is named in one line, once however
// often the directory is asked for.
TEST_F(Journal, ARelativeDirectoryIsIgnoredWithOneLine) {
    struct Case {
        const char* state;
        const char* home;
        std::string line;
    } cases[] = {
        {nullptr, "journal-relhome",
         "vux: HOME \"journal-relhome\" is not an absolute path; ignored\n"},
        {"journal-state", "/h",
         "vux: XDG_STATE_HOME \"journal-state\" is not an absolute path; ignored\n"},
        {"/s", "/h", ""},
    };
    for (const Case& c : cases) {
        ScopedEnv state("XDG_STATE_HOME", c.state), home("HOME", c.home);
        testing::internal::CaptureStderr();
        ZJournal::directory("app");
        ZJournal::directory("app");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

TEST_F(Journal, ASessionWritesANewFileNamedAfterItsStartFlushedLineByLine) {
    ScopedEnv tz("TZ", "UTC");
    tzset();
    std::string sessions = dir + "/state/vux/sessions";
    const std::time_t when = 1766280896; // 2025-12-21 01:34:56 UTC
    ZJournal first("vux"), second("vux");
    std::string error;
    ASSERT_TRUE(first.start(sessions, when, &error)) << error;
    EXPECT_EQ(first.path(), sessions + "/vux-20251221-013456.txt");
    ASSERT_TRUE(second.start(sessions, when, &error)) << error; // the same second
    EXPECT_EQ(second.path(), sessions + "/vux-20251221-013456-2.txt");

    struct stat st;
    ASSERT_EQ(stat(sessions.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u); // made for the owner only
    ASSERT_EQ(stat(first.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);

    first.record(ZInputEvent::reshape(0, 1440, 900));
    first.record(ZInputEvent::keyDown(3, 26, 0, 4, 5, ZInputEvent::kCtrl));
    // Read while the journal is open: nothing waits in a buffer.
    EXPECT_EQ(fileText(first.path()), "vux-recording 1\n0 reshape 1440 900\n3 key 26 0 4 5 2\n");
    EXPECT_EQ(fileText(second.path()), "vux-recording 1\n");
    EXPECT_EQ(ZJournal::newest(sessions, "vux", second.path()), first.path());
}

TEST_F(Journal, NewestFirstByStartThenNumberAndOnlyJournalsCount) {
    for (const char* name :
         {"vux-20250101-000000.txt", "vux-20250101-000000-2.txt", "vux-20250101-000000-10.txt",
          "vux-20241231-235959-3.txt", "vux-20260101-000000.png", "vux-2026-01.txt",
          "vux-20260101-000000-0.txt", "vux-20260101-000000-1.txt", "vux-20260101-0000000.txt",
          "other-20260101-000000.txt", "vux-20260101-000000.txt.bak"})
        touch(name);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"vux-20250101-000000-10.txt", "vux-20250101-000000-2.txt",
                                        "vux-20250101-000000.txt", "vux-20241231-235959-3.txt"}));
    EXPECT_EQ(ZJournal::newest(dir, "vux"), dir + "/vux-20250101-000000-10.txt");
    EXPECT_EQ(ZJournal::newest(dir, "vux", dir + "/vux-20250101-000000-10.txt"),
              dir + "/vux-20250101-000000-2.txt");
    EXPECT_EQ(ZJournal::newest(dir + "/missing", "vux"), "");
}

TEST_F(Journal, StartingKeepsTheNewestFiftyAndNothingElseIsDeleted) {
    char name[64];
    for (int i = 0; i < 60; i++) {
        std::snprintf(name, sizeof name, "vux-2024%02d%02d-120000.txt", 1 + i / 28, 1 + i % 28);
        touch(name);
    }
    touch("notes.txt");
    touch("vux-picture.png");
    ZJournal journal("vux");
    std::string error;
    ASSERT_TRUE(journal.start(dir, std::time(nullptr), &error)) << error;
    std::vector<std::string> kept = names();
    ASSERT_EQ(kept.size(), 50u);
    EXPECT_EQ(dir + "/" + kept.front(), journal.path());
    EXPECT_EQ(kept.back(), "vux-20240112-120000.txt"); // 49 of the 60 kept: eleven went
    EXPECT_EQ(access((dir + "/notes.txt").c_str(), F_OK), 0);
    EXPECT_EQ(access((dir + "/vux-picture.png").c_str(), F_OK), 0);

    ZJournal few("vux", 3); // with a smaller number to keep
    ASSERT_TRUE(few.start(dir, std::time(nullptr), &error)) << error;
    EXPECT_EQ(names().size(), 3u);
}

TEST_F(Journal, ADirectoryThatCannotBeMadeOrWrittenIsOneLine) {
    touch("file");
    ZJournal journal("vux");
    std::string error;
    EXPECT_FALSE(journal.start(dir + "/file/vux/sessions", 0, &error));
    EXPECT_EQ(error, "cannot make " + dir + "/file/vux: Not a directory");
    EXPECT_EQ(journal.path(), "");
    EXPECT_FALSE(journal.start(dir + "/file", 0, &error));
    EXPECT_EQ(error, "cannot make " + dir + "/file: Not a directory");
    EXPECT_FALSE(journal.start("", 0, &error));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    journal.record(ZInputEvent::reshape(0, 1, 1)); // nothing to write to: harmless

    // A directory without write permission (root may write anywhere).
    if (geteuid() != 0) {
        std::string ro = dir + "/ro";
        ASSERT_EQ(mkdir(ro.c_str(), 0500), 0);
        EXPECT_FALSE(journal.start(ro, 0, &error));
        EXPECT_EQ(error.rfind("cannot write " + ro + "/vux-", 0), 0u) << error;
        EXPECT_NE(error.find(": Permission denied"), std::string::npos) << error;
    }
}

TEST_F(Journal, NamesAreTheStartInUtcWhateverTheTimeZone) {
    const std::time_t when = 1766280896; // 2025-12-21 01:34:56 UTC
    for (const char* zone : {"UTC", "Asia/Tokyo", "Europe/London", "America/Los_Angeles"}) {
        ScopedEnv tz("TZ", zone);
        tzset();
        EXPECT_EQ(ZJournal::fileName("vux", when, 1), "vux-20251221-013456.txt") << zone;
        EXPECT_EQ(ZJournal::fileName("vux", when, 3), "vux-20251221-013456-3.txt") << zone;
    }
}

TEST_F(Journal, RotationSparesRunningSessionsAndTheJournalWrittenLast) {
    ZJournal running("vux"); // a session left open, started long ago
    std::string error;
    ASSERT_TRUE(running.start(dir, 1000, &error)) << error;
    running.record(ZInputEvent::reshape(0, 64, 48));
    written(running.path(), 7200);
    for (const char* name : {"vux-20240101-000000.txt", "vux-20240102-000000.txt",
                             "vux-20240103-000000.txt", "vux-20240104-000000.txt"}) {
        touch(name);
        written(dir + "/" + name, 3600);
    }
    // Named as if it started before the others (a clock in another zone
    // before names were in UTC), but written after them: a crashed session's.
    touch("vux-20230101-000000.txt");

    ZJournal next("vux", 3);
    ASSERT_TRUE(next.start(dir, std::time(nullptr), &error)) << error;
    EXPECT_EQ(names(), (std::vector<std::string>{next.path().substr(dir.size() + 1),
                                                 "vux-20240104-000000.txt",
                                                 "vux-20240103-000000.txt",
                                                 "vux-20230101-000000.txt",
                                                 running.path().substr(dir.size() + 1)}));
    // The running session's file is not taken from under it.
    running.record(ZInputEvent::reshape(1, 32, 24));
    EXPECT_EQ(fileText(running.path()), "vux-recording 1\n0 reshape 64 48\n1 reshape 32 24\n");

    // Once it has ended, its journal is one like the others.
    running.finish();
    written(running.path().empty() ? dir + "/vux-19700101-001640.txt" : running.path(), 7200);
    ZJournal last("vux", 3);
    ASSERT_TRUE(last.start(dir, std::time(nullptr) + 1, &error)) << error;
    EXPECT_EQ(names().size(), 3u); // the one written last is among them now
    EXPECT_EQ(access((dir + "/vux-19700101-001640.txt").c_str(), F_OK), -1);
}

TEST_F(Journal, ASessionWithoutEventsLeavesNoJournal) {
    std::string error;
    ZJournal quiet("vux"), busy("vux");
    ASSERT_TRUE(quiet.start(dir, 2000, &error)) << error;
    ASSERT_TRUE(busy.start(dir, 3000, &error)) << error;
    std::string quietPath = quiet.path(), busyPath = busy.path();
    busy.record(ZInputEvent::reshape(0, 64, 48));
    quiet.finish();
    busy.finish();
    EXPECT_EQ(access(quietPath.c_str(), F_OK), -1);
    EXPECT_EQ(fileText(busyPath), "vux-recording 1\n0 reshape 64 48\n");
    EXPECT_EQ(quiet.path(), "");
}

TEST_F(Journal, TheNewestWithAnEventPassesOverEmptyOnesAndWhatIsNoFile) {
    // Newest first: a FIFO and a directory (never opened, never counted),
    // an empty file, one with the header alone, comments and blank lines,
    // then the one to replay and an older one.
    ASSERT_EQ(mkfifo((dir + "/vux-20250106-000000.txt").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir + "/vux-20250105-000000.txt").c_str(), 0700), 0);
    std::ofstream(dir + "/vux-20250104-000000.txt");
    std::ofstream(dir + "/vux-20250103-000000.txt") << "vux-recording 1\n";
    std::ofstream(dir + "/vux-20250102-000000.txt") << "vux-recording 1\n\n# only a note\n  \n";
    std::ofstream(dir + "/vux-20250101-000000.txt") << "vux-recording 1\n0 reshape 8 8\n";
    std::ofstream(dir + "/vux-20241231-000000.txt") << "vux-recording 1\n0 reshape 9 9\n";
    EXPECT_EQ(names(), (std::vector<std::string>{"vux-20250104-000000.txt",
                                                 "vux-20250103-000000.txt",
                                                 "vux-20250102-000000.txt",
                                                 "vux-20250101-000000.txt",
                                                 "vux-20241231-000000.txt"}));
    int passed = -1;
    EXPECT_EQ(ZJournal::newestWithEvent(dir, "vux", &passed), dir + "/vux-20250101-000000.txt");
    EXPECT_EQ(passed, 3);
    // Something that is not a recording is left for the replay to name.
    std::ofstream(dir + "/vux-20250107-000000.txt") << "hello\n";
    EXPECT_EQ(ZJournal::newestWithEvent(dir, "vux", &passed), dir + "/vux-20250107-000000.txt");
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(ZJournal::newestWithEvent(dir + "/missing", "vux", &passed), "");
}

} // namespace
