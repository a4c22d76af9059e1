// The program's options, read anywhere on the command line, and the program
// itself run with them: --help, and a damaged recording refused at once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/usage.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFile.h"
#include "toolkit/ZCommandLine.h"
#include "record/ZJournal.h"
#include "record/ZLink.h"
#include "shell/shell.h"

namespace {

// Checks how the command line is read in two ways: by handing argument lists straight to
// ZCommandLine::parse, and by running the program with runVux and looking at its exit status and
// its two outputs. The first kind compares parsed fields and error texts; the second shows what a
// run leaves on disk, above all that a refused one paints nothing. In the runs here a line that is
// refused ends with status 2, while a recording, link or journal that cannot be used ends with
// status 1. Tests that need files make their own under a temporary directory, so none depends on
// another having run first.
struct Parsed {
    bool ok;
    ZCommandLine options;
    std::string error;
};

// The list is taken by value so that the program's name can go in front without changing the
// caller's copy. The strings themselves are borrowed: a c_str() of a temporary is good here, since
// the temporary lives until the whole call has returned.
Parsed parse(std::vector<const char*> args) {
    // parse gets the line as main would, with the program's name at index 0, so an empty list
    // gives a count of 1, not 0.
    args.insert(args.begin(), "vux");
    std::vector<char*> argv;
    // The cast gives main's argv type to what are mostly string literals. Whatever reads argv must
    // leave the characters alone, as writing to a literal is undefined. No null pointer is put
    // after the last argument, so the count marks the end.
    for (const char* a : args)
        argv.push_back(const_cast<char*>(a));
    Parsed p;
    // Options and error are kept whatever the result, so a test can look at both after a refusal,
    // as the one for stray arguments does with options.unexpected.
    p.ok = p.options.parse((int)argv.size(), argv.data(), &p.error);
    return p;
}

// Puts the same raw line to the toolkit's own reading of game mode, which sees the arguments apart
// from ZCommandLine. The two must agree on what the first argument means.
bool gameMode(std::vector<const char*> args) {
    args.insert(args.begin(), "vux");
    std::vector<char*> argv;
    for (const char* a : args)
        argv.push_back(const_cast<char*>(a));
    return zktoolkit::gameModeRequested((int)argv.size(), argv.data());
}

TEST(CommandLine, OptionsStandAnywhereAndOtherArgumentsAreLeftAlone) {
    // --frames stands before the --replay it depends on, so the check that the two go together has
    // to wait until the whole line is read. The g and the window library's -display with its value
    // must pass through too: taken for stray arguments, they would make ok false.
    Parsed p = parse({"g", "--frames", "out", "-display", ":3", "--replay", "rec.txt", "--size",
                      "320x200", "--record", "again.txt"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.replay, "rec.txt");
    EXPECT_EQ(p.options.frames, "out");
    EXPECT_EQ(p.options.record, "again.txt");
    EXPECT_EQ(p.options.width, 320);
    EXPECT_EQ(p.options.height, 200);
    EXPECT_FALSE(p.options.help);

    // A film with a space in its name is one argument, since no shell splits this list. --video
    // and --frames may stand on one line, and --size then serves both.
    Parsed video = parse({"--video", "my film.mp4", "--replay", "r.txt", "--fps", "12", "--force",
                          "--size", "64x48", "--frames", "d"});
    ASSERT_TRUE(video.ok) << video.error;
    EXPECT_EQ(video.options.video, "my film.mp4");
    EXPECT_EQ(video.options.fps, 12);
    EXPECT_TRUE(video.options.force);
    EXPECT_EQ(video.options.width, 64);
    // A video without --fps gets 30 frames a second.
    EXPECT_EQ(parse({"--replay", "r.txt", "--video", "v.gif"}).options.fps, 30);

    // An empty line is accepted. Its width of 0 can stand for no size given, because --size
    // refuses a 0 on either side.
    Parsed none = parse({});
    ASSERT_TRUE(none.ok);
    EXPECT_TRUE(none.options.replay.empty());
    EXPECT_EQ(none.options.width, 0);
    EXPECT_FALSE(none.options.replayLast);
    EXPECT_FALSE(none.options.noJournal);
    EXPECT_FALSE(none.options.fromMenu);
    EXPECT_FALSE(none.options.version);

    // --replay-last meets the need of --frames for something to replay although options.replay
    // stays empty, so code asking whether there is a replay has to look at both fields.
    Parsed last = parse({"--no-journal", "--frames", "out", "--replay-last"});
    ASSERT_TRUE(last.ok) << last.error;
    EXPECT_TRUE(last.options.replayLast);
    EXPECT_TRUE(last.options.noJournal);
    EXPECT_TRUE(last.options.replay.empty());

    // The menu entry's option goes with any other; --version, like --help,
    // stops before the other options are checked.
    Parsed menu = parse({"--from-menu", "--replay", "r.txt"});
    ASSERT_TRUE(menu.ok) << menu.error;
    EXPECT_TRUE(menu.options.fromMenu);
    // Without --version this line would be refused, since --frames has neither a replay nor a
    // count to paint.
    Parsed version = parse({"--frames", "out", "--version"});
    ASSERT_TRUE(version.ok) << version.error;
    EXPECT_TRUE(version.options.version);
}

TEST(CommandLine, GameModeStillFollowsTheFirstArgumentOnly) {
    // None of the option names holds a g, so an option in front never asks
    // for game mode, and a value with a g behind one does not either.
    EXPECT_FALSE(gameMode({"--replay", "game.txt"}));
    EXPECT_FALSE(gameMode({"--record", "g"}));
    EXPECT_FALSE(gameMode({"--help"}));
    EXPECT_FALSE(gameMode({"--frames", "g", "--replay", "g", "--size", "1x1"}));
    EXPECT_TRUE(gameMode({"g", "--record", "rec.txt"}));
    EXPECT_TRUE(gameMode({"-fg", "--replay", "rec.txt"}));
    // A g in one of these names would switch game mode on whenever that option came first on the
    // line, so a new name has to do without the letter.
    for (const char* name : {"--record", "--replay", "--frames", "--size", "--help", "--video",
                             "--fps", "--force", "--replay-last", "--no-journal", "--from-menu",
                             "--version", "--link", "--base"})
        EXPECT_EQ(std::string(name).find('g'), std::string::npos) << name;
}

TEST(CommandLine, MistakesAreRefusedWithOneLine) {
    // A row is a whole command line and the full text parse must give for it. The program prints
    // that text with "vux: " in front and a hint about --help behind, so neither belongs in this
    // table. Numbers just outside a range, such as 0 and 241 for --fps, pin its ends.
    struct Case {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--replay"}, "--replay needs a value"},
        {{"--record", ""}, "--record needs a value"},
        {{"--frames", "out"}, "--frames goes with --replay FILE or --count N"},
        {{"--count", "3"}, "--count goes with --frames DIR or --video FILE"},
        {{"--frames", "o", "--count", "0"},
         "--count takes a number of frames from 1 to 1000000, not 0"},
        {{"--replay", "a", "--size", "20x20"}, "--size goes with --frames DIR or --video FILE"},
        {{"--video", "v.mp4"}, "--video goes with --replay FILE or --count N"},
        {{"--replay", "a", "--frames", "o", "--fps", "25"}, "--fps goes with --video FILE"},
        {{"--replay", "a", "--frames", "o", "--force"}, "--force goes with --video FILE"},
        {{"--replay", "a", "--video", "v.gif", "--fps", "0"},
         "--fps takes a number of frames a second from 1 to 240"},
        {{"--replay", "a", "--video", "v.gif", "--fps", "241"},
         "--fps takes a number of frames a second from 1 to 240"},
        {{"--replay", "a", "--video", "v.gif", "--fps", "2.5"},
         "--fps takes a number of frames a second from 1 to 240"},
        {{"--replay", "a", "--video", "v.gif", "--fps"},
         "--fps takes a number of frames a second from 1 to 240"},
        {{"--replay", "a", "--video", "v.gif", "--fps", "10", "--fps", "10"}, "--fps given twice"},
        {{"--replay", "a", "--replay", "b"}, "--replay given twice"},
        {{"--replay-last", "--replay", "a"}, "--replay-last and --replay FILE exclude each other"},
        {{"--replay-last", "--replay-last"}, "--replay-last given twice"},
        {{"--no-journal", "--no-journal"}, "--no-journal given twice"},
        {{"--from-menu", "--from-menu"}, "--from-menu given twice"},
        {{"--no-journal", "x"}, "unexpected argument \"x\""}, // takes no value
        // Beside a replay, --count too needs an output to count frames of.
        {{"--replay", "a", "--count", "2"}, "--count goes with --frames DIR or --video FILE"},
        {{"--replay-last", "--count", "2"}, "--count goes with --frames DIR or --video FILE"},
        {{"--replay", "a", "--frames", "o", "--size", "20x20", "--size", "20x20"},
         "--size given twice"},
        {{"--replay", "a", "--video", "v.gif", "--force", "--force"}, "--force given twice"},
        {{"--base", "http://h/"}, "--base goes with --link FILE"},
        {{"--link", "a", "--base", "h/"},
         "--base takes the page's http or https address, such as http://127.0.0.1:8080/, not h/"},
        {{"--link", "a", "--link", "b"}, "--link given twice"},
        {{"--link", "a", "--replay", "b"},
         "--link FILE prints a link and paints nothing: it goes with --base URL only"},
        {{"--link", "a", "--video", "v.mp4", "--count", "2"},
         "--link FILE prints a link and paints nothing: it goes with --base URL only"},
        // The window library's own options that take a value.
        {{"-display"}, "-display needs a value"},
        {{"--replay", "a", "-geometry"}, "-geometry needs a value"},
        {{"-display", "", "--replay", "a"}, "-display needs a value"},
    };
    // The arguments cannot be streamed into a failure message, so the expected error serves to
    // name the row that failed.
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        EXPECT_FALSE(p.ok) << c.error;
        EXPECT_EQ(p.error, c.error);
    }
    // The sizes lack a side, have a sign, a space or a capital X, carry something after the
    // height, are zero, or go past the limit: 16385 is one more than the 16384 accepted below.
    for (const char* size : {"20", "x20", "20x", "20x20x", "0x20", "20x0", "-20x20", "+20x20",
                             "20 x20", "20X20", "16385x20", "999999x20"}) {
        Parsed p = parse({"--replay", "a", "--frames", "o", "--size", size});
        EXPECT_FALSE(p.ok) << size;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the error begins with this text. What follows it is left open.
        EXPECT_EQ(p.error.rfind("--size takes WIDTHxHEIGHT", 0), 0u) << p.error;
    }
    // The largest side and the smallest together, which shows that both ends of the range are
    // included and that the two sides are judged apart.
    Parsed big = parse({"--replay", "a", "--frames", "o", "--size", "16384x1"});
    EXPECT_TRUE(big.ok) << big.error;
}

// Besides the options (the window library's included) only the first
// argument, the one game mode reads, is taken; -h is --help.
TEST(CommandLine, AnArgumentThatIsNoOptionIsRefusedButTheFirst) {
    // The rows turn on position: "g" is taken as the first argument and in front of other options,
    // but refused behind "--replay F". The value of -display or -geometry is not counted as an
    // argument of its own, and -sync and -iconic take none.
    struct Case {
        std::vector<const char*> args;
        const char* unexpected; // null: accepted
    } cases[] = {
        {{"--replay", "F", "--frames", "D", "extra"}, "extra"},
        {{"g", "x"}, "x"},
        {{"--replay", "F", "g"}, "g"}, // game mode reads --replay here
        {{"g", "--replay", "F", "-fg"}, "-fg"},
        {{"-", "--record", "F"}, nullptr},
        {{"-display", ":1", "-sync", "g", "--record", "F", "-geometry", "10x10+0+0"}, nullptr},
        {{"-iconic", "-fg", "--replay", "F"}, nullptr},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        EXPECT_EQ(p.ok, c.unexpected == nullptr) << p.error;
        // Accepted rows stop here, as building a std::string from their null pointer below would
        // be undefined.
        if (!c.unexpected) continue;
        EXPECT_EQ(p.options.unexpected, c.unexpected);
        EXPECT_EQ(p.error, std::string("unexpected argument \"") + c.unexpected + "\"");
    }
    // The first list has its type spelled out because the element type of the outer braces is
    // deduced from it; the second, bare list then converts to that type.
    for (std::vector<const char*> args : {std::vector<const char*>{"-h"}, {"x", "-h"}}) {
        Parsed p = parse(args);
        EXPECT_TRUE(p.ok && p.options.help) << args.size();
    }
}

TEST(Program, HelpPrintsUsageKeysAndMouseAndExitsZero) {
    ProgramRun r = runVux("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, vuxUsage());
    EXPECT_EQ(r.err, "");
    // Comparing the output with vuxUsage() alone would pass even if the text lost an option or a
    // key, so the words a reader must find are looked for one by one.
    for (const char* what :
         {"Usage: vux", "--record FILE", "--replay FILE", "--frames DIR", "--size WxH", "--count N",
          "--replay-last", "--no-journal", "vux/sessions", "Mouse:", "Keys:", "Backspace", "Ctrl+Z",
          "Shift+Backspace", "Ctrl+Y", "Ctrl+Shift+Z", "F12", "Esc"})
        EXPECT_NE(r.out.find(what), std::string::npos) << what;
    // Anywhere on the line, and before any other check.
    EXPECT_EQ(runVux("x --replay /nonexistent --help").status, 0);
}

TEST(Program, ADamagedRecordingStopsItBeforeAnythingIsPainted) {
    // The process id keeps two test runs at the same time from sharing the file, and the frames
    // directory takes its name from it.
    std::string path = "/tmp/vux-cltest-" + std::to_string(getpid()) + "-bad.txt";
    std::string frames = path + ".frames";
    {
        // The inner block ends the stream's life, which flushes and closes the file before the
        // program opens it.
        std::ofstream f(path);
        f << "vux-recording 1\n0 reshape 64 48\n3 button 0 0 10 10\n4 motoin 12 10\n";
    }
    ProgramRun r = runVux("--replay " + path + " --frames " + frames);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vux: " + path + ":4: unknown event \"motoin\"\n");
    EXPECT_NE(access(frames.c_str(), F_OK), 0); // no frame, not even the directory

    ProgramRun window = runVux("--replay " + path); // refused before it looks for a display
    EXPECT_EQ(window.status, 1);
    EXPECT_EQ(window.err, r.err);

    ProgramRun missing = runVux("--replay " + path + ".none");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "vux: " + path + ".none: cannot be read: No such file or directory\n");
    std::remove(path.c_str());

    // A mistake on the command line gives status 2, where the unreadable recordings above gave 1,
    // so a script can tell them apart.
    ProgramRun usage = runVux("--replay");
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.err, "vux: --replay needs a value (vux --help lists the options)\n");
}

TEST(Program, AStrayArgumentGivesTheUsageLineAndStatus2) {
    ProgramRun r = runVux("--replay rec.txt --frames out extra");
    EXPECT_EQ(r.status, 2);
    std::string usage = vuxUsage();
    // The first line is cut out with its newline, so that it can be joined to the expected error
    // as it stands.
    std::string usageLine = usage.substr(0, usage.find('\n') + 1);
    EXPECT_EQ(usageLine.rfind("Usage: vux [g] [--record FILE]", 0), 0u);
    // A stray argument brings the usage line as a second line. An option lacking its value, as
    // -display below, gets the one line alone.
    EXPECT_EQ(r.err,
              "vux: unexpected argument \"extra\" (vux --help lists the options)\n" + usageLine);
    // The path is relative, so this holds only if the working directory had nothing called "out"
    // before the run.
    EXPECT_NE(access("out", F_OK), 0);

    ProgramRun h = runVux("-h");
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.out, vuxUsage());

    // Refused by the program, before the window library would take it.
    ProgramRun display = runVux("-display");
    EXPECT_EQ(display.status, 2);
    EXPECT_EQ(display.err, "vux: -display needs a value (vux --help lists the options)\n");
}

// A video size the encoder cannot take is refused before anything is
// painted: one line, status 2, no video, no frame, not even the directory.
TEST(Program, AVideoSizeTheEncoderCannotTakeIsRefusedBeforePainting) {
    TempDir temp("vux-video-size");
    // 16384x16384 is the largest size --size accepts, so these rows get past the option's own
    // check and are stopped by the later one for the encoder. The mp4 and gif rows show that the
    // refusal does not hang on the kind of file.
    struct Case {
        const char* video;
        const char* size;
        const char* reason;
    } cases[] = {
        {"big.mp4", "16384x16384", "too large for ffmpeg, which takes"},
        {"big.gif", "16384x16384", "too large for ffmpeg, which takes"},
        {"odd.mp4", "16255x16255", "too large for ffmpeg, which takes"},
    };
    for (const Case& c : cases) {
        // The video and the frames directory both lie directly in the temporary directory, so one
        // look at its entries at the end covers both.
        const std::string video = temp.string() + "/" + c.video, frames = temp.string() + "/f";
        // --count 2 gives the run something to paint without a recording.
        ProgramRun r = runVux(std::string("--count 2 --size ") + c.size + " --video " + video +
                              " --frames " + frames);
        EXPECT_EQ(r.status, 2) << c.size << " " << r.err;
        EXPECT_EQ(r.err.rfind("vux: --video " + video + ": a video frame of " + c.size + " is " +
                                  c.reason,
                              0),
                  0u)
            << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // The message after << is evaluated only when the check fails, and then the list has an
        // entry 0 to show.
        EXPECT_TRUE(filesIn(temp.string()).empty()) << filesIn(temp.string())[0];
    }
}

// Recording (or making a video) into the file being replayed would destroy
// it; by any path or link to it, that is refused.
TEST(Program, RecordingOverTheReplayedFileIsRefused) {
    namespace fs = std::filesystem;
    TempDir temp("vux-same");
    const fs::path& dir = temp.path();
    std::string rec = (dir / "rec.txt").string();
    const std::string text = "vux-recording 1\n0 reshape 64 48\n3 button 0 0 1 2\n";
    {
        std::ofstream f(rec);
        f << text;
    }
    // The directory has to exist for sub/../rec.txt to lead anywhere.
    fs::create_directory(dir / "sub");
    fs::create_symlink(rec, dir / "link.txt");
    // A hard link is a second name for the same file, not a path to the first. Comparing resolved
    // paths would tell it from rec.txt, so the check must compare the files' identity.
    fs::create_hard_link(rec, dir / "hard.txt");
    for (std::string other : {rec, (dir / "sub/../rec.txt").string(), (dir / "link.txt").string(),
                              (dir / "hard.txt").string()}) {
        // The other name is tried as the output and as the replayed file, against --record and
        // --video: four names by four lines make 16 runs. --force permits overwriting a video, but
        // does not lift this refusal.
        for (const std::string& args :
             {"--record " + other + " --replay " + rec,
              "--replay " + other + " --record " + rec + " --frames " + (dir / "frames").string(),
              "--replay " + rec + " --video " + other + " --force",
              "--video " + rec + " --replay " + other}) {
            ProgramRun r = runVux(args);
            EXPECT_EQ(r.status, 2) << args;
            // The first newline must be the last character, so the error is exactly one line.
            // Empty output is caught by the next check, which looks for the words.
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
            EXPECT_NE(r.err.find("would overwrite the recording that --replay"), std::string::npos)
                << r.err;
        }
    }
    EXPECT_EQ(fileText(rec), text);
    EXPECT_FALSE(fs::exists(dir / "frames"));

    // Another file is recorded into as before.
    Parsed other = parse({"--record", (dir / "again.txt").c_str(), "--replay", rec.c_str()});
    // again.txt does not exist yet, so the check for the same file must take a missing output as a
    // different file and not as an error.
    EXPECT_TRUE(other.ok) << other.error;
}

// --frames replaces the frame files in its directory (a link there is
// replaced, not followed): a recording that is one of them is refused, by
// any path to it or to the directory; one only linked from there is safe.
TEST(CommandLine, FramesOverTheReplayedFileAreRefused) {
    namespace fs = std::filesystem;
    TempDir temp("vux-frames-over");
    const fs::path& dir = temp.path();
    fs::create_directories(dir / "frames");
    fs::create_directories(dir / "elsewhere");
    for (const char* name : {"frames/000002.png", "elsewhere/rec.txt", "elsewhere/000002.png"})
        std::ofstream(dir / name) << "vux-recording 1\n";
    fs::create_directory_symlink(dir / "frames", dir / "framelink");
    // This link leads out to a frame file and the next one leads in from a frame's name. The first
    // makes a replay of link.txt lose its recording; the second loses just the link.
    fs::create_symlink(dir / "frames/000002.png", dir / "elsewhere/link.txt");
    fs::create_symlink(dir / "elsewhere/rec.txt", dir / "frames/000003.png");
    std::ofstream(dir / "frames/notes.txt") << "vux-recording 1\n";
    // Paths are relative to the test's directory. A row is refused when the replayed file, once
    // links are followed, is an entry with a frame's name in the output directory: notes.txt has
    // no such name, elsewhere/000002.png lies in another directory, and "new" does not exist and
    // so holds nothing to lose.
    struct Case {
        std::string replay, frames;
        bool refused;
    } cases[] = {
        {"frames/000002.png", "frames", true},
        {"frames/000002.png", "framelink", true},
        {"framelink/000002.png", "frames/../frames", true},
        {"elsewhere/link.txt", "frames", true},
        {"frames/000003.png", "frames", false}, // the link is replaced, rec.txt kept
        {"frames/notes.txt", "frames", false},
        {"elsewhere/000002.png", "frames", false},
        {"frames/000002.png", "elsewhere", false},
        {"frames/000002.png", "new", false},
    };
    for (const Case& c : cases) {
        std::string replay = (dir / c.replay).string(), frames = (dir / c.frames).string();
        Parsed p = parse({"--replay", replay.c_str(), "--frames", frames.c_str()});
        EXPECT_EQ(p.ok, !c.refused) << c.replay << " into " << c.frames;
        if (c.refused) {
            // The error quotes the paths as they were given, not as resolved, so framelink appears
            // under that name.
            EXPECT_EQ(p.error, "--frames " + frames +
                                   " would overwrite the recording that --replay " + replay +
                                   " reads");
        }
    }
}

// --replay-last replays the newest journal in $XDG_STATE_HOME/vux/sessions
// (--frames writes no journal of its own); without one it stops with a line.
TEST(Program, ReplayLastPaintsTheNewestJournal) {
    TempDir temp("vux-cltest-state");
    const std::string state = temp.string();
    std::string sessions = state + "/vux/sessions", frames = state + "/frames";
    std::string env = "XDG_STATE_HOME=" + state;
    // Run before the sessions directory exists: a missing directory must give the same line as one
    // without journals.
    ProgramRun none = runVux("--replay-last --frames " + frames, 0, env);
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "vux: --replay-last: no journal in " + sessions + "\n");

    // create_directories returns true only if it made something, so this also proves that the run
    // above did not create the directory.
    ASSERT_TRUE(std::filesystem::create_directories(sessions));
    // The last event's frame is the mark by which the test tells which journal was replayed.
    // Frames count from 0 and files from 000001, so a last frame of 4 ends at 000005.png.
    auto journal = [&](const char* name, int lastFrame) {
        std::ofstream f(sessions + "/" + name);
        f << "vux-recording 1\n0 reshape 64 48\n" << lastFrame << " passive 1 1\n";
    };
    // Neither the order of writing nor plain sorting by name finds the newest: the oldest date is
    // written after it, and '-' sorts before '.', which would put "120000-2.txt" ahead of
    // "120000.txt".
    journal("vux-20260101-120000.txt", 2);
    journal("vux-20260101-120000-2.txt", 4); // the newest: later in the same second
    journal("vux-20251231-235959.txt", 6);
    journal("notes.txt", 8);
    ProgramRun r = runVux("--replay-last --frames " + frames, 0, env);
    EXPECT_EQ(r.status, 0) << r.err;
    // The other journals would end at 000003.png and 000007.png, and notes.txt, which is no
    // journal, at 000009.png. A fifth file without a sixth therefore singles out the one ending in
    // -2.
    EXPECT_EQ(access((frames + "/000005.png").c_str(), F_OK), 0);
    EXPECT_NE(access((frames + "/000006.png").c_str(), F_OK), 0);
    // Four files lie there, but notes.txt lacks the journals' name and is not counted, so 3 means
    // that nothing was added.
    EXPECT_EQ(ZJournal::list(sessions, "vux").size(), 3u); // --frames wrote none

    // Recording over the journal it replays would destroy it: refused.
    const std::string newest = sessions + "/vux-20260101-120000-2.txt";
    const std::string before = fileText(newest);
    ProgramRun over = runVux("--replay-last --record " + newest + " --frames " + frames, 0, env);
    EXPECT_EQ(over.status, 2);
    EXPECT_NE(over.err.find("would overwrite the recording that --replay-last reads"),
              std::string::npos)
        << over.err;
    EXPECT_EQ(fileText(newest), before);
}

// --link prints the link that holds a recording; --replay takes that link,
// its fragment or the fragment alone as it takes the file, and paints the
// same frames; a damaged link stops it with one line.
TEST(Program, ALinkHoldsTheRecordingThatReplayPaints) {
    TempDir temp("vux-cltest-link");
    const std::string dir = temp.string(), rec = dir + "/rec.txt";
    // The last event is at frame 7, so a replay paints eight frames, 000001.png to 000008.png.
    const std::string text = "vux-recording 1\n0 reshape 64 48\n2 button 0 0 10 10\n"
                             "3 motion 30 20\n4 motion 50 40\n5 button 0 1 50 40\n7 passive 1 1\n";
    std::ofstream(rec) << text;
    const std::string fragment = ZLink::fragment(text);

    ProgramRun printed = runVux("--link " + rec);
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.out, "http://127.0.0.1:8080/#" + fragment + "\n");
    ProgramRun piped = runVux("--link /dev/stdin < " + rec); // read once, the same link
    EXPECT_EQ(piped.out, printed.out) << piped.err;
    // The page's own fragment, #old, gives way to the recording's, as an address can have just
    // one. --base comes before the --link it depends on, which must not matter.
    ProgramRun based = runVux("--base 'https://example.org/vux/index.html#old' --link " + rec);
    EXPECT_EQ(based.out, "https://example.org/vux/index.html#" + fragment + "\n") << based.err;

    // These frames, painted from the file, are what the three forms of the link are compared with;
    // without them the rest says nothing, so a failure ends the test.
    ASSERT_EQ(runVux("--replay " + rec + " --frames " + dir + "/file").status, 0);
    for (const std::string& link :
         {printed.out.substr(0, printed.out.size() - 1), "#" + fragment, fragment}) {
        // The quotes are for the shell that runs the line: a bare word starting with # would begin
        // a comment and leave --replay without its value.
        ProgramRun r = runVux("--replay '" + link + "' --frames " + dir + "/link");
        EXPECT_EQ(r.status, 0) << r.err;
        for (const char* frame : {"000001.png", "000008.png"})
            EXPECT_EQ(fileText(dir + "/link/" + frame), fileText(dir + "/file/" + frame)) << frame;
        // fileText gives "" for a file that is not there, so this shows that the link's replay
        // ends at the eighth frame as well.
        EXPECT_TRUE(fileText(dir + "/link/000009.png").empty());
        // Cleared between the forms, so that one cannot pass on the frames another left behind.
        std::filesystem::remove_all(dir + "/link");
    }

    // The links fail at different stages: characters no link has, data cut in half, and data that
    // unpacks well but is not a recording. The last two rows give --link a file it cannot read.
    struct Case {
        std::string args, err;
    } failures[] = {
        {"--replay 'http://h/#r=abc$'",
         "vux: the link's recording cannot be read: its data has characters or a length no link "
         "has (the link may be cut off or changed)\n"},
        {"--replay '" + fragment.substr(0, fragment.size() / 2) + "' --frames " + dir + "/cut",
         "vux: the link's recording cannot be read: its data is not a compressed recording (the "
         "link may be cut off)\n"},
        {"--replay '#" + ZLink::fragment("not a recording\n") + "' --frames " + dir + "/bad",
         "vux: the link:1: not a vux recording: the first line is \"not a recording\", where "
         "\"vux-recording 1\" is expected\n"},
        {"--link " + dir + "/none.txt",
         "vux: " + dir + "/none.txt: cannot be read: No such file or directory\n"},
        {"--link " + dir, "vux: " + dir + ": cannot be read: Is a directory\n"},
    };
    // Nothing may reach standard output, where a script would take it for a link.
    for (const Case& c : failures) {
        ProgramRun r = runVux(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/cut"));
}

} // namespace
