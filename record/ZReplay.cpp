#include "record/ZReplay.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <vector>

#include "draw/ZProgress.h"
#include "record/ZRecorder.h"
#include "draw/files.h"
#include "shell/input.h"
#include "draw/messages.h"
#include "shell/shell.h"

namespace {

// Hands out what a stream that can be read only once (a pipe) gives, writing
// a copy of every byte it hands out, so the copy can be read again.
// An endless pipe stops at `limit` bytes: the stream then fails as on a read
// error (the stream turns the exception into its bad state), with
// overflowed() set, so no part of a line past the limit is read.
class CopyingBuffer : public std::streambuf {
  public:
    CopyingBuffer(std::streambuf* source, std::ostream& copy, long long limit)
        : source(source), copy(copy), left(limit) {}
    bool overflowed() const { return over; }

  protected:
    int_type underflow() override {
        if (over) return traits_type::eof();
        std::streamsize n = source->sgetn(chunk, sizeof chunk);
        if (n <= 0) return traits_type::eof();
        if (n > left) {
            over = true;
            throw std::length_error("pipe limit");
        }
        left -= n;
        copy.write(chunk, n);
        setg(chunk, chunk, chunk + n);
        return traits_type::to_int_type(chunk[0]);
    }

  private:
    std::streambuf* source;
    std::ostream& copy;
    long long left;
    bool over = false;
    char chunk[4096];
};

// "256 MiB" and the like, for the limit's message.
std::string sizeText(long long bytes) {
    if (bytes >= (1LL << 20) && bytes % (1LL << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Reshapes above this are refused: no window or offscreen buffer is so big.
const int kMaxSide = 32767;

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream words(line);
    std::string w;
    while (words >> w)
        out.push_back(w);
    return out;
}

// A decimal int in [lo, hi]; the whole field must be the number.
bool number(const std::string& text, long lo, long hi, int* out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || v < lo || v > hi ||
        !(std::isdigit((unsigned char)text[0]) || text[0] == '-'))
        return false;
    *out = (int)v;
    return true;
}

// Parses one event line; on failure the reason goes to *why.
bool parseEvent(const std::vector<std::string>& f, ZInputEvent* e, std::string* why) {
    struct Shape {
        const char* name;
        ZInputEvent::Kind kind;
        const char* args; // what the numbers after the name are, for messages
        size_t count;
        size_t optional; // numbers that may follow (the modifiers of keys)
    };
    static const Shape shapes[] = {
        {"reshape", ZInputEvent::Reshape, "width height", 2, 0},
        {"button", ZInputEvent::Button, "button state x y", 4, 0},
        {"motion", ZInputEvent::Motion, "x y", 2, 0},
        {"passive", ZInputEvent::Passive, "x y", 2, 0},
        {"key", ZInputEvent::Key, "key special x y", 4, 1},
        {"keyup", ZInputEvent::KeyUp, "key special x y", 4, 1},
    };
    if (f.size() < 2) {
        *why = "expected a frame number and an event";
        return false;
    }
    if (!number(f[0], 0, ZReplay::kMaxFrame, &e->frame)) {
        *why = "bad frame number " + zktoolkit::quoted(f[0]) + " (frames are 0 to " +
               std::to_string(ZReplay::kMaxFrame) + ")";
        return false;
    }
    const Shape* shape = nullptr;
    for (const Shape& s : shapes)
        if (f[1] == s.name) shape = &s;
    if (!shape) {
        *why = "unknown event " + zktoolkit::quoted(f[1]);
        return false;
    }
    if (f.size() < shape->count + 2 || f.size() > shape->count + shape->optional + 2) {
        *why = std::string("\"") + shape->name + "\" takes " + std::to_string(shape->count) +
               " numbers (" + shape->args + ")" +
               (shape->optional ? ", then the modifiers if any" : "");
        return false;
    }
    e->kind = shape->kind;
    int v[5] = {0, 0, 0, 0, 0};
    for (size_t i = 0; i + 2 < f.size(); i++) {
        if (!number(f[i + 2], INT_MIN, INT_MAX, &v[i])) {
            *why = "bad number " + zktoolkit::quoted(f[i + 2]);
            return false;
        }
    }
    auto outOfRange = [&](const char* what) {
        *why = std::string(what) + " out of range";
        return false;
    };
    switch (e->kind) {
    case ZInputEvent::Reshape:
        if (v[0] < 1 || v[0] > kMaxSide || v[1] < 1 || v[1] > kMaxSide)
            return outOfRange("window size");
        e->width = v[0];
        e->height = v[1];
        break;
    case ZInputEvent::Button:
        if (v[0] < 0) return outOfRange("button");
        if (v[1] != 0 && v[1] != 1) return outOfRange("button state");
        e->button = v[0];
        e->state = v[1];
        e->x = v[2];
        e->y = v[3];
        break;
    case ZInputEvent::Motion:
    case ZInputEvent::Passive:
        e->x = v[0];
        e->y = v[1];
        break;
    case ZInputEvent::Key:
    case ZInputEvent::KeyUp:
        if (v[1] != 0 && v[1] != 1) return outOfRange("special flag");
        if (v[0] < 0 || (v[1] == 0 && v[0] > 255) || v[0] > 65535) return outOfRange("key");
        if (v[4] < 0 || v[4] > 7) return outOfRange("modifiers");
        e->key = v[0];
        e->special = v[1];
        e->x = v[2];
        e->y = v[3];
        e->modifiers = v[4];
        break;
    }
    return true;
}

enum class Read { Line, LastLine, Nothing, TooLong, Failed };

// One line into *text, its line end (LF, or CR LF) removed. LastLine: the
// file ended before a line end. Reads at most two characters more than the
// longest line, so a file without line ends costs no memory.
Read nextLine(std::istream& in, std::string* text) {
    char buf[ZReplay::kMaxLine + 3];
    in.getline(buf, sizeof buf);
    std::streamsize n = in.gcount();
    if (in.bad()) return Read::Failed;
    if (n == 0 && in.eof()) return Read::Nothing;
    bool ended = in.eof();
    bool full = in.fail() && !ended; // no line end within the buffer
    in.clear(in.rdstate() & ~std::ios::failbit);
    size_t length = (size_t)n - (ended || full ? 0 : 1); // gcount counts the line end
    text->assign(buf, length);
    if (!text->empty() && text->back() == '\r') text->pop_back();
    if (full || text->size() > (size_t)ZReplay::kMaxLine) return Read::TooLong;
    return ended ? Read::LastLine : Read::Line;
}

std::string tooLong() {
    return "longer than " + std::to_string(ZReplay::kMaxLine) +
           " characters, which no line of a recording is";
}

// Why a first line is not the header, quoting what it holds.
std::string notAHeader(const std::string& text) {
    const std::string prefix = "vux-recording ";
    std::string version = text.substr(std::min(text.size(), prefix.size()));
    if (text.compare(0, prefix.size(), prefix) == 0 && !version.empty() && version.size() < 10 &&
        version.find_first_not_of("0123456789") == std::string::npos)
        return "recording format version " + version +
               " is not known (this program reads version 1)";
    return "not a vux recording: the first line is " + zktoolkit::quoted(text) + ", where \"" +
           ZRecorder::kHeader + "\" is expected";
}

} // namespace

void ZReplay::clear() {
    count = 0;
    last = -1;
    escEnds = false;
    recordedWidth = recordedHeight = 0;
    delivered = 0;
    havePending = false;
    broken.clear();
    currentWidth = currentHeight = 0;
    warned = false;
}

// Drops whatever was loaded: nothing to hand over.
void ZReplay::forget() {
    clear();
    in = nullptr;
    file.reset();
}

bool ZReplay::load(const std::string& path, std::string* error) {
    forget();
    // A directory opens as a stream and fails only when read.
    struct stat st;
    int failure = ::stat(path.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (!failure && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) return loadOnce(path, error);
    if (!failure) {
        errno = 0;
        file.reset(new std::ifstream(path, std::ios::binary));
        if (!*file) failure = errno ? errno : EIO;
    }
    if (failure) {
        forget();
        if (error) *error = path + ": cannot be read: " + std::strerror(failure);
        return false;
    }
    return read(*file, path, error);
}

// A pipe is read once: the checking pass copies what it reads into a
// temporary file, which the delivery pass reads again. The copy ends where
// the check stopped (the end, an Esc, a bad line), so it is no larger than
// the recording.
bool ZReplay::loadOnce(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        forget();
        return false;
    };
    std::filebuf pipe;
    errno = 0;
    if (!pipe.open(path, std::ios::in | std::ios::binary))
        return fail(std::string("cannot be read: ") + std::strerror(errno ? errno : EIO));
    const char* dir = std::getenv("TMPDIR");
    std::string copyPath = std::string(dir && *dir ? dir : "/tmp") + "/vux-replay-XXXXXX";
    int fd = ::mkstemp(&copyPath[0]);
    if (fd < 0)
        return fail("cannot be copied to read it twice: " + copyPath + ": " + std::strerror(errno));
    ::close(fd);
    std::ofstream copy(copyPath, std::ios::binary | std::ios::trunc);
    file.reset(new std::ifstream(copyPath, std::ios::binary));
    ::unlink(copyPath.c_str()); // gone once the replay closes it
    if (!copy || !*file) return fail("cannot be copied to read it twice: " + copyPath);
    CopyingBuffer copying(&pipe, copy, maxPipeBytes);
    std::istream once(&copying);
    in = &once;
    name = path;
    bool checked = scan(error);
    if (copying.overflowed())
        return fail("more than " + sizeText(maxPipeBytes) +
                    " read from a pipe, which no recording is; copy it into a file to replay it");
    if (!checked) {
        forget();
        return false;
    }
    copy.close();
    if (copy.fail()) return fail("cannot be copied to read it twice: write error");
    start = std::streampos(0);
    return readAgain(*file, error);
}

bool ZReplay::read(std::istream& stream, const std::string& fileName, std::string* error) {
    clear();
    in = &stream;
    name = fileName;
    start = stream.tellg();
    if (start == std::streampos(-1)) {
        if (error) *error = fileName + ": cannot be replayed: it can be read only once";
        forget();
        return false;
    }
    if (!scan(error)) {
        forget();
        return false;
    }
    return readAgain(stream, error);
}

// After the checking pass: the delivery pass reads the same lines again,
// from `stream` at `start`.
bool ZReplay::readAgain(std::istream& stream, std::string* error) {
    const std::string fileName = name;
    in = &stream;
    std::string why;
    line = 0;
    lineFrame = -1;
    bool again = rewind(&why);
    if (!again || !readHeader(&why)) {
        if (error) *error = fileName + (again ? ":1: " : ": ") + why;
        forget();
        return false;
    }
    fetch();
    return true;
}

bool ZReplay::rewind(std::string* why) {
    in->clear();
    in->seekg(start);
    if (in->fail()) {
        *why = "cannot be read again";
        return false;
    }
    return true;
}

bool ZReplay::readHeader(std::string* why) {
    std::string text;
    Read r = nextLine(*in, &text);
    line = 1;
    switch (r) {
    case Read::Nothing:
        *why = std::string("empty file, not a vux recording (the first line must be \"") +
               ZRecorder::kHeader + "\")";
        return false;
    case Read::Failed:
        *why = "read error";
        return false;
    case Read::TooLong:
        *why = "not a vux recording: the first line is " + tooLong();
        return false;
    case Read::Line:
    case Read::LastLine:
        break;
    }
    if (text == ZRecorder::kHeader) return true;
    *why = notAHeader(text);
    return false;
}

ZReplay::Step ZReplay::readEvent(ZInputEvent* e, std::string* why) {
    for (;;) {
        std::string text;
        Read r = nextLine(*in, &text);
        if (r == Read::Nothing) return End;
        line++;
        if (r == Read::Failed) {
            *why = "read error";
            return Bad;
        }
        if (r == Read::TooLong) {
            *why = tooLong();
            return Bad;
        }
        // A cut-off tail fails for whatever reason its part of a line gives.
        Step refused = r == Read::LastLine ? CutOff : Bad;
        if (text.find('\0') != std::string::npos) {
            *why = "not text";
            return refused;
        }
        std::vector<std::string> f = fields(text);
        if (f.empty() || f[0][0] == '#') continue;
        *e = ZInputEvent();
        if (!parseEvent(f, e, why)) return refused;
        if (e->frame < lineFrame) {
            *why = "frame " + std::to_string(e->frame) + " comes before frame " +
                   std::to_string(lineFrame) + " of an earlier line";
            return refused;
        }
        lineFrame = e->frame;
        return Event;
    }
}

// The checking pass: every line up to the end or the first Esc.
bool ZReplay::scan(std::string* error) {
    line = 0;
    lineFrame = -1;
    std::string why;
    auto fail = [&] {
        if (error) *error = name + ":" + std::to_string(line) + ": " + why;
        return false;
    };
    if (!readHeader(&why)) return fail();
    for (;;) {
        ZInputEvent e;
        Step step = readEvent(&e, &why);
        if (step == Bad) return fail();
        if (step == CutOff)
            std::fprintf(stderr,
                         "%s: %s:%d: the recording is cut off in its last line (%s); the "
                         "events before it are replayed\n",
                         zktoolkit::programName(), name.c_str(), line, why.c_str());
        if (step != Event) return true;
        last = e.frame;
        if (e.isEsc()) {
            escEnds = true;
            return true;
        }
        count++;
        if (e.kind == ZInputEvent::Reshape) {
            if (e.width > recordedWidth) recordedWidth = e.width;
            if (e.height > recordedHeight) recordedHeight = e.height;
        }
    }
}

// Reads the next event to hand over into pending: the events the checking
// pass counted, no more.
void ZReplay::fetch() {
    havePending = false;
    if (!in || delivered >= count) return;
    std::string why;
    Step step = readEvent(&pending, &why);
    if (step == Event) {
        delivered++;
        havePending = true;
        return;
    }
    // The file is not what it was when it was loaded.
    broken = name + ":" + std::to_string(line) + ": " +
             (step == End ? std::string("the file got shorter while it was replayed") : why);
}

void ZReplay::pop() {
    if (havePending) fetch();
}

void ZReplay::deliverUpTo(int frame) {
    // Once everything is delivered the window is the user's again, to resize
    // at will.
    if (finished()) return;
    while (havePending && pending.frame <= frame) {
        ZInputEvent e = pending;
        pop();
        if (e.kind == ZInputEvent::Reshape) {
            currentWidth = e.width;
            currentHeight = e.height;
            if (!applyReshapes) continue;
        }
        zktoolkit::deliverInputEvent(e);
    }
    checkSize();
}

void ZReplay::checkSize() {
    if (warned || currentWidth == 0) return;
    int w = zktoolkit::width(), h = zktoolkit::height();
    if (w == currentWidth && h == currentHeight) return;
    warned = true;
    zktoolkit::endProgressLine();
    std::fprintf(stderr,
                 "%s: %s was recorded at %dx%d and is painted at %dx%d: the picture will "
                 "differ\n",
                 zktoolkit::programName(), name.c_str(), currentWidth, currentHeight, w, h);
}
