// Damaged recordings given to the program: mutated copies of a valid
// recording, each replayed with --frames. Every run ends with status 0 and
// complete frames, or with status 1, one "FILE:LINE: reason" line and no
// frame at all: no crash, no sanitizer report, no hang (each run has a time
// limit), no partial frame file. The mutations come from a fixed seed, so
// every run of the test tries the same copies.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFile.h"
#include "record/ZJournal.h"
#include "record/ZReplay.h"
#include "toolkit/replayframes.h"

namespace fs = std::filesystem;

namespace {

// Strokes with two buttons, the logo, a key release, Backspace, F11 and its
// smaller window, a reshuffle, a save, a comment and the closing Esc, at
// frames small enough that a mutated frame number stays a short replay.
const char* const kRecording = "vux-recording 1\n"
                               "0 reshape 48 36\n"
                               "0 passive 10 10\n"
                               "2 button 0 0 10 10\n"
                               "3 motion 14 12\n"
                               "4 motion 20 16\n"
                               "5 motion 26 14\n"
                               "6 button 0 1 26 14\n"
                               "7 key 108 0 0 0\n"
                               "9 key 108 0 0 0\n"
                               "10 button 2 0 30 30\n"
                               "11 motion 34 20\n"
                               "12 keyup 113 0 40 10\n"
                               "13 button 2 1 40 10\n"
                               "14 key 8 0 0 0\n"
                               "15 key 11 1 0 0\n"
                               "15 reshape 32 24\n"
                               "17 key 11 1 0 0\n"
                               "17 reshape 48 36\n"
                               "18 key 32 0 0 0\n"
                               "19 button 0 0 5 5\n"
                               "20 motion 40 30\n"
                               "21 button 0 1 40 30\n"
                               "22 key 115 0 0 0\n"
                               "# a comment\n"
                               "23 passive 1 1\n"
                               "24 key 27 0 0 0\n";

const int kRuns = 40;
const int kTimeLimit = 120; // seconds a run may take; the longest takes a few

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts)
        out += p;
    return out;
}

// One mutation of text: a byte changed, dropped or added, the file cut
// short, a line doubled, dropped or swapped with the next, or a number made
// extreme. No mutation makes a frame number large yet valid (that is a long
// replay, not a damaged one).
std::string mutate(const std::string& text, std::mt19937& random) {
    static const std::string bytes("0123456789 -#\t\r\n\0\x01\x7f\xff"
                                   "akmx",
                                   24);
    static const char* const extremes[] = {"2147483647",  "-2147483648", "4294967296", "100000001",
                                           "99999999999", "-1",          "0",          "-0"};
    auto pick = [&random](size_t n) { return (size_t)(random() % n); };
    std::string out = text;
    std::vector<std::string> ls = lines(text);
    switch (pick(8)) {
    case 0:
        out[pick(out.size())] = bytes[pick(bytes.size())];
        break;
    case 1:
        out.erase(pick(out.size()), 1);
        break;
    case 2:
        out.insert(pick(out.size() + 1), 1, bytes[pick(bytes.size())]);
        break;
    case 3:
        out.resize(pick(out.size()));
        break;
    case 4: {
        size_t i = pick(ls.size());
        ls.insert(ls.begin() + (long)i, ls[i]);
        out = joined(ls);
        break;
    }
    case 5:
        ls.erase(ls.begin() + (long)pick(ls.size()));
        out = joined(ls);
        break;
    case 6: {
        size_t i = pick(ls.size() - 1);
        std::swap(ls[i], ls[i + 1]);
        out = joined(ls);
        break;
    }
    default: {
        // A whole number field of an event line.
        size_t i = 1 + pick(ls.size() - 1);
        std::vector<size_t> starts;
        for (size_t k = 0; k < ls[i].size(); k++)
            if (std::isdigit((unsigned char)ls[i][k]) && (k == 0 || ls[i][k - 1] == ' '))
                starts.push_back(k);
        if (starts.empty()) break;
        size_t at = starts[pick(starts.size())];
        size_t end = ls[i].find_first_of(" \n", at);
        ls[i].replace(at, end - at, extremes[pick(sizeof extremes / sizeof *extremes)]);
        out = joined(ls);
        break;
    }
    }
    return out;
}

// A whole PNG file: its signature, and the end chunk as its last bytes.
bool completePng(const std::string& path) {
    std::string b = fileText(path);
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    static const std::string end("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return b.size() > 20 && b.compare(0, 8, signature) == 0 &&
           b.compare(b.size() - end.size(), end.size(), end) == 0;
}

bool printable(const std::string& line) {
    for (unsigned char c : line)
        if (c < 0x20 || c >= 0x7f) return false;
    return true;
}

// Replays `runs` mutated copies of recording; returns how many were refused.
int replayDamaged(const char* recording, unsigned seed, int runs) {
    TempDir temp("vux-fuzz");
    const fs::path& dir = temp.path();
    setenv("VUX_SAVE_DIR", dir.c_str(), 1);
    std::mt19937 random(seed);
    int refused = 0;
    for (int run = 0; run < runs; run++) {
        std::string text = mutate(recording, random);
        std::string rec = (dir / ("rec-" + std::to_string(run) + ".txt")).string();
        std::string frames = (dir / ("frames-" + std::to_string(run))).string();
        {
            std::ofstream f(rec, std::ios::binary);
            f << text;
        }
        SCOPED_TRACE("run " + std::to_string(run) + ", " + rec);
        ProgramRun r =
            runVux("--replay " + rec + " --frames " + frames + " --size 48x36", kTimeLimit);
        EXPECT_NE(r.status, 124) << "no end within " << kTimeLimit << " s";
        EXPECT_TRUE(r.status == 0 || r.status == 1) << r.status << ": " << r.err;
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
        if (testing::Test::HasFailure()) break;

        // The reader in this process agrees on what is damaged.
        ZReplay replay;
        std::string error;
        testing::internal::CaptureStderr(); // a cut-off tail's warning
        bool readable = replay.load(rec, &error);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.status, readable ? 0 : 1) << r.err;
        if (testing::Test::HasFailure()) break;
        if (!readable) {
            refused++;
            std::string line = "vux: " + error + "\n";
            EXPECT_EQ(r.err, line);
            EXPECT_EQ(error.rfind(rec + ":", 0), 0u) << error;
            EXPECT_TRUE(std::isdigit((unsigned char)error[rec.size() + 1])) << error;
            EXPECT_TRUE(printable(error)) << error;
            EXPECT_FALSE(fs::exists(frames)) << "painted before the damage was seen";
            continue;
        }
        int count = zktoolkit::replayFrameCount(replay);
        int written = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(frames)) {
            written++;
            EXPECT_TRUE(completePng(e.path().string())) << e.path();
        }
        EXPECT_EQ(written, count);
        char last[32];
        std::snprintf(last, sizeof last, "/%06d.png", count);
        EXPECT_TRUE(count == 0 || fs::exists(frames + last));
        fs::remove_all(frames);
    }
    unsetenv("VUX_SAVE_DIR");
    return refused;
}

TEST(ReplayFuzz, DamagedRecordingsAreRefusedWithTheirLineOrReplayedWhole) {
    int refused = replayDamaged(kRecording, 15, kRuns);
    // The copies are damaged often enough to try the refusals too.
    EXPECT_GT(refused, kRuns / 4);
    EXPECT_LT(refused, kRuns);
}

// Undo and redo by every key (Backspace, Ctrl+Z, Shift+Backspace, Ctrl+Y,
// Ctrl+Shift+Z), symmetry modes, spaces, and buttons held still for a while,
// some through an undo or a space.
const char* const kHeldRecording = "vux-recording 1\n"
                                   "0 reshape 40 30\n"
                                   "1 key 109 0 0 0\n"
                                   "2 button 0 0 8 8\n"
                                   "3 motion 12 10\n"
                                   "12 motion 13 10\n"
                                   "14 key 8 0 0 0\n"
                                   "16 button 0 1 13 10\n"
                                   "17 key 26 0 0 0 2\n"
                                   "18 key 8 0 0 0 1\n"
                                   "19 key 25 0 0 0 2\n"
                                   "20 key 109 0 0 0\n"
                                   "21 button 1 0 30 20\n"
                                   "30 key 32 0 30 20\n"
                                   "33 button 1 1 30 20\n"
                                   "34 key 26 0 0 0 3\n"
                                   "35 key 26 0 0 0 2\n"
                                   "36 key 109 0 0 0\n"
                                   "37 button 0 0 20 15\n"
                                   "48 button 0 1 20 15\n"
                                   "49 key 26 0 0 0 2\n"
                                   "50 key 25 0 0 0 2\n"
                                   "52 key 27 0 0 0\n";

TEST(ReplayFuzz, DamagedUndoRedoSymmetryAndHeldButtonsToo) {
    int refused = replayDamaged(kHeldRecording, 19, kRuns / 2);
    EXPECT_GT(refused, kRuns / 8);
    EXPECT_LT(refused, kRuns / 2);
}

// Journal directories as crashes, full disks and odd files leave them:
// names of every shape, empty and header-only files, cut-off and damaged
// journals, FIFOs and directories named like journals. --replay-last picks
// the newest journal that holds an event (the one ZJournal finds), never
// blocks on a FIFO, and ends as the replay of that journal would: status 0
// with its frames, or 1 with one line.
TEST(ReplayFuzz, JournalDirectoriesOfEveryShape) {
    TempDir temp("vux-fuzz-journals");
    std::mt19937 random(23);
    auto pick = [&random](size_t n) { return (size_t)(random() % n); };
    const char* const stamps[] = {"20250101-000000", "20250101-000000-2", "20250101-000000-10",
                                  "20241231-235959", "20260101-120000", "2025-01",
                                  "20250101-0000000", "20250101-000000-0"};
    for (int run = 0; run < 12; run++) {
        fs::path state = temp.path() / ("state-" + std::to_string(run));
        fs::path dir = state / "vux" / "sessions";
        fs::create_directories(dir);
        for (int k = 0, n = 1 + (int)pick(6); k < n; k++) {
            std::string path = (dir / ("vux-" + std::string(stamps[pick(8)]) + ".txt")).string();
            if (fs::exists(path) || fs::is_symlink(path)) continue;
            std::string text;
            switch (pick(7)) {
            case 0:
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                continue;
            case 1:
                fs::create_directory(path);
                continue;
            case 2:
                break; // empty
            case 3:
                text = "vux-recording 1\n";
                break;
            case 4:
                text = std::string(kRecording).substr(0, pick(std::strlen(kRecording)));
                break;
            default:
                text = mutate(pick(2) ? kRecording : kHeldRecording, random);
                break;
            }
            std::ofstream(path, std::ios::binary) << text;
        }
        SCOPED_TRACE("run " + std::to_string(run) + ", " + dir.string());
        std::string frames = (state / "frames").string();
        ProgramRun r = runVux("--replay-last --frames " + frames + " --size 48x36", kTimeLimit,
                              "XDG_STATE_HOME=" + state.string());
        EXPECT_NE(r.status, 124) << "no end within " << kTimeLimit << " s";
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
        int passed = 0;
        std::string newest = ZJournal::newestWithEvent(dir.string(), "vux", &passed);
        ZReplay replay;
        std::string error;
        testing::internal::CaptureStderr();
        bool readable = !newest.empty() && replay.load(newest, &error);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.status, readable ? 0 : 1) << r.err;
        if (newest.empty()) {
            EXPECT_NE(r.err.find("--replay-last: no journal in"), std::string::npos) << r.err;
        } else if (!readable) {
            EXPECT_NE(r.err.find(error), std::string::npos) << r.err;
        }
        if (passed && !newest.empty()) {
            EXPECT_NE(r.err.find("passed over " + std::to_string(passed)), std::string::npos)
                << r.err;
        }
        if (testing::Test::HasFailure()) break;
    }
}

} // namespace
