/*
 * Turns the command line into the fields of ZCommandLine and refuses combinations that make no
 * sense. One pass over argv steps over the window library's options and stores the program's own,
 * stopping at the first error with a message. The checks on which options go together come after
 * the pass, so the order on the command line does not matter to them. Last comes a comparison of
 * files on disk, so that an output does not overwrite the recording being replayed.
 */
#include "toolkit/ZCommandLine.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "output/ZFrameWriter.h"
#include "draw/files.h"

namespace {

// Frames larger than this are refused (no offscreen buffer is so big).
const int kMaxSide = 16384;
// Frame rates above this are refused (no player shows more).
const int kMaxFps = 240;
// Frame counts above this are refused.
const int kMaxCount = 1000000;

// A decimal number in [lo, hi], the whole text, no longer than hi's digits.
bool decimal(const std::string& text, int lo, int hi, int* out) {
    // The length test comes before stoi, which throws on a number too large for int: with hi 240 a
    // text of four digits is refused unread. Leading zeros count as digits, so 030 gives 30 but
    // 0030 is refused. On failure *out keeps its value.
    if (text.empty() || text.size() > std::to_string(hi).size() ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    int n = std::stoi(text);
    if (n < lo || n > hi) return false;
    *out = n;
    return true;
}

bool side(const std::string& text, int* out) {
    return decimal(text, 1, kMaxSide, out);
}

bool parseSize(const std::string& text, int* w, int* h) {
    // Splits at the first x: 1440x900 gives 1440 and 900. In 1x2x3 the rest, 2x3, fails the digit
    // test. A bad height is found after *w has been written, so the results count only on true.
    size_t x = text.find('x');
    return x != std::string::npos && side(text.substr(0, x), w) && side(text.substr(x + 1), h);
}

// The options the window library takes out of the command line itself, and
// whether a value follows.
struct WindowOption {
    const char* name;
    bool takesValue;
};
const WindowOption windowOptions[] = {
    {"-display", true}, {"-geometry", true}, {"-direct", false}, {"-indirect", false},
    {"-iconic", false}, {"-gldebug", false}, {"-sync", false},
};

const WindowOption* windowOption(const char* arg) {
    for (const WindowOption& o : windowOptions)
        if (std::strcmp(arg, o.name) == 0) return &o;
    return nullptr;
}

// Both paths name one existing file, through whatever links or spellings.
bool sameFile(const std::string& a, const std::string& b) {
    // An inode number is unique only within its device, so both are compared. A path that does not
    // exist makes the answer false: an output file yet to be created cannot be the recording.
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The file at path (links followed to their end) is a frame file in dir,
// which writing frames there would replace.
bool isFrameFileIn(const std::string& path, const std::string& dir) {
    char resolved[PATH_MAX];
    // The name is tested after links are resolved, since a recording reached through a link may be
    // called anything. The result is absolute, so a slash is always found below.
    if (!::realpath(path.c_str(), resolved)) return false;
    std::string file = resolved;
    size_t slash = file.rfind('/');
    // For a file directly under the root, slash is 0 and the part before it would be empty, hence
    // the explicit "/".
    return ZFrameWriter::frameNumber(file.substr(slash + 1)) > 0 &&
           sameFile(slash == 0 ? "/" : file.substr(0, slash), dir);
}

} // namespace

// Expects a fresh object: the fields' starting values (empty, false, 0) are what tells a repeated
// option from a first one.
bool ZCommandLine::parse(int argc, char** argv, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    bool sizeGiven = false, fpsGiven = false;
    bool gameModeArgument = true; // the next argument may be the one game mode reads
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        // Tested before the game mode place is used up, so in "-iconic g" the g still counts as
        // first. The value is stepped over too, or it would be taken for an argument.
        if (const WindowOption* o = windowOption(arg)) {
            if (o->takesValue && (i + 1 >= argc || argv[i + 1][0] == '\0'))
                return fail(std::string(o->name) + " needs a value");
            if (o->takesValue) i++;
            continue;
        }
        bool first = gameModeArgument;
        gameModeArgument = false;
        std::string name = arg;
        if (name == "--help" || name == "-h") {
            help = true;
            continue;
        }
        if (name == "--version") {
            version = true;
            continue;
        }
        if (name == "--force") {
            if (force) return fail("--force given twice");
            force = true;
            continue;
        }
        if (name == "--fps") {
            // fps starts at 30, so its value cannot show whether it was given; count can, as 0 is
            // below its range.
            if (fpsGiven) return fail("--fps given twice");
            if (i + 1 >= argc || !decimal(argv[i + 1], 1, kMaxFps, &fps))
                return fail(std::string("--fps takes a number of frames a second from 1 to ") +
                            std::to_string(kMaxFps));
            fpsGiven = true;
            i++;
            continue;
        }
        // "g --fps 30" passes, while in "--fps 30 g" the option has used up the first place and g
        // is refused.
        if (name.compare(0, 2, "--") != 0) {
            if (first) continue;
            unexpected = name;
            return fail("unexpected argument " + zktoolkit::quoted(name));
        }
        bool* flag = name == "--replay-last"  ? &replayLast
                     : name == "--no-journal" ? &noJournal
                     : name == "--from-menu"  ? &fromMenu
                                              : nullptr;
        if (flag) {
            if (*flag) return fail(name + " given twice");
            *flag = true;
            continue;
        }
        std::string* target = nullptr;
        if (name == "--record") target = &record;
        if (name == "--replay") target = &replay;
        if (name == "--frames") target = &frames;
        if (name == "--video") target = &video;
        if (name == "--link") target = &link;
        if (name == "--base") target = &base;
        if (!target && name != "--size" && name != "--count") return fail("unknown option " + name);
        // An empty value is refused because an empty string means "not given" in the checks that
        // follow.
        if (i + 1 >= argc || argv[i + 1][0] == '\0') return fail(name + " needs a value");
        const char* value = argv[++i];
        if (!target && name == "--count") {
            if (count) return fail("--count given twice");
            if (!decimal(value, 1, kMaxCount, &count))
                return fail(
                    std::string("--count takes a number of frames from 1 to 1000000, not ") +
                    value);
            continue;
        }
        if (!target) {
            if (sizeGiven) return fail("--size given twice");
            if (!parseSize(value, &width, &height))
                return fail(std::string("--size takes WIDTHxHEIGHT, such as 1440x900, not ") +
                            value);
            sizeGiven = true;
            continue;
        }
        if (!target->empty()) return fail(name + " given twice");
        *target = value;
    }
    // Help and version skip the checks on combinations, but an unknown option or bad value in the
    // loop has already failed, even after --help.
    if (help || version) return true;
    if (!base.empty() && link.empty()) return fail("--base goes with --link FILE");
    if (!base.empty() && base.compare(0, 7, "http://") != 0 && base.compare(0, 8, "https://") != 0)
        return fail("--base takes the page's http or https address, such as " +
                    std::string("http://127.0.0.1:8080/, not ") + base);
    // Comes before the checks below, so "--link F --count 5" is told about --link rather than that
    // --count lacks --frames.
    if (!link.empty() && (!replay.empty() || replayLast || !record.empty() || !frames.empty() ||
                          !video.empty() || count || sizeGiven || fpsGiven || force))
        return fail("--link FILE prints a link and paints nothing: it goes with --base URL only");
    if (replayLast && !replay.empty())
        return fail("--replay-last and --replay FILE exclude each other");
    bool replaying = !replay.empty() || replayLast;
    if (!frames.empty() && !replaying && !count)
        return fail("--frames goes with --replay FILE or --count N");
    if (!video.empty() && !replaying && !count)
        return fail("--video goes with --replay FILE or --count N");
    if (count && frames.empty() && video.empty())
        return fail("--count goes with --frames DIR or --video FILE");
    if (sizeGiven && frames.empty() && video.empty())
        return fail("--size goes with --frames DIR or --video FILE");
    if (fpsGiven && video.empty()) return fail("--fps goes with --video FILE");
    if (force && video.empty()) return fail("--force goes with --video FILE");
    return outputsKeepReplay(error);
}

bool ZCommandLine::outputsKeepReplay(std::string* error) const {
    // With --replay-last the path is still empty during parse(), so nothing can be compared until
    // it has been filled in.
    if (replay.empty()) return true;
    std::string output;
    if (!record.empty() && sameFile(record, replay))
        output = "--record " + record;
    else if (!video.empty() && sameFile(video, replay))
        output = "--video " + video;
    else if (!frames.empty() && isFrameFileIn(replay, frames))
        output = "--frames " + frames;
    else
        return true;
    // Once --replay-last is resolved, replay holds a path the user never typed, so the message
    // names the option instead.
    if (error)
        *error = output + " would overwrite the recording that " +
                 (replayLast ? "--replay-last" : "--replay " + replay) + " reads";
    return false;
}
