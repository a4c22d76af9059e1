/*
 * Turns the text of a recording into a checked list of events and plays that list forward by frame
 * number. load takes the whole file into memory and passes it to read, which checks the header and
 * sends each further line through fields and parseEvent. deliverUpTo then walks the list with a
 * cursor that only moves forward, so a read has to succeed first. A failed read leaves an empty
 * list, which counts as finished.
 */
#include "toolkit/ZReplay.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "toolkit/ZRecorder.h"
#include "toolkit/input.h"
#include "toolkit/shell.h"

namespace {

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
    // strtol sets errno on overflow but never clears it, so a stale value would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // A whole match leaves end on the terminating NUL: 12x stops at x and is refused. The
    // first-character test refuses a plus sign, which strtol would accept.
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
    };
    // A new event needs a row here and a case in the switch below; count must not exceed the four
    // slots of v.
    static const Shape shapes[] = {
        {"reshape", ZInputEvent::Reshape, "width height", 2},
        {"button", ZInputEvent::Button, "button state x y", 4},
        {"motion", ZInputEvent::Motion, "x y", 2},
        {"passive", ZInputEvent::Passive, "x y", 2},
        {"key", ZInputEvent::Key, "key special x y", 4},
        {"keyup", ZInputEvent::KeyUp, "key special x y", 4},
    };
    if (f.size() < 2) {
        *why = "expected a frame number and an event";
        return false;
    }
    if (!number(f[0], 0, INT_MAX, &e->frame)) {
        *why = "bad frame number \"" + f[0] + "\"";
        return false;
    }
    const Shape* shape = nullptr;
    for (const Shape& s : shapes)
        if (f[1] == s.name) shape = &s;
    if (!shape) {
        *why = "unknown event \"" + f[1] + "\"";
        return false;
    }
    if (f.size() != shape->count + 2) {
        *why = std::string("\"") + shape->name + "\" takes " + std::to_string(shape->count) +
               " numbers (" + shape->args + ")";
        return false;
    }
    e->kind = shape->kind;
    int v[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < shape->count; i++) {
        if (!number(f[i + 2], INT_MIN, INT_MAX, &v[i])) {
            *why = "bad number \"" + f[i + 2] + "\"";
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
        // The limit depends on the special flag, which is why that is checked first: key 300
        // passes with special 1 and is refused with special 0.
        if (v[0] < 0 || (v[1] == 0 && v[0] > 255) || v[0] > 65535) return outOfRange("key");
        e->key = v[0];
        e->special = v[1];
        e->x = v[2];
        e->y = v[3];
        break;
    }
    return true;
}

} // namespace

bool ZReplay::load(const std::string& path, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string text;
    int failure = f ? 0 : errno;
    if (f) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        // errno is taken before fclose, which may change it; EIO stands in when it is zero,
        // because a failure of 0 would mean success.
        if (std::ferror(f)) failure = errno ? errno : EIO;
        std::fclose(f);
    }
    if (failure) {
        if (error) *error = path + ": cannot be read: " + std::strerror(failure);
        return false;
    }
    std::istringstream in(text);
    return read(in, path, error);
}

bool ZReplay::read(std::istream& in, const std::string& fileName, std::string* error) {
    name = fileName;
    // Starting over lets one object read several recordings; applyReshapes is the caller's setting
    // and is kept.
    list.clear();
    next = 0;
    recordedWidth = recordedHeight = 0;
    currentWidth = currentHeight = 0;
    warned = false;

    auto fail = [&](int line, const std::string& why) {
        if (error) *error = fileName + ":" + std::to_string(line) + ": " + why;
        list.clear();
        recordedWidth = recordedHeight = 0;
        return false;
    };
    std::string line;
    int number = 0;
    bool header = false;
    while (std::getline(in, line)) {
        number++;
        // The header is compared exactly, so a line ending in CR LF would not match without this.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!header) {
            if (line == ZRecorder::kHeader) {
                header = true;
                continue;
            }
            std::vector<std::string> f = fields(line);
            if (f.size() == 2 && f[0] == "vux-recording")
                return fail(number, "recording format version " + f[1] +
                                        " is not known (this program reads version 1)");
            return fail(number, std::string("not a vux recording (the first line must be \"") +
                                    ZRecorder::kHeader + "\")");
        }
        // number works on C strings and would stop at a NUL, taking 12 followed by NUL and x as
        // 12.
        if (line.find('\0') != std::string::npos) return fail(number, "not text");
        std::vector<std::string> f = fields(line);
        if (f.empty() || f[0][0] == '#') continue;
        ZInputEvent e;
        std::string why;
        if (!parseEvent(f, &e, &why)) return fail(number, why);
        // Equal frames are allowed and keep their file order. deliverUpTo stops at the first later
        // frame, so an event out of order would be held back.
        if (!list.empty() && e.frame < list.back().frame)
            return fail(number, "frame " + std::to_string(e.frame) + " comes before frame " +
                                    std::to_string(list.back().frame) + " of an earlier line");
        if (e.kind == ZInputEvent::Reshape) {
            // Each side has its own maximum: 800x600 followed by 600x900 gives 800x900.
            if (e.width > recordedWidth) recordedWidth = e.width;
            if (e.height > recordedHeight) recordedHeight = e.height;
        }
        list.push_back(e);
    }
    // getline ends the loop the same way at end of file and on a read error; bad tells them apart.
    if (in.bad()) return fail(number + 1, "read error");
    if (!header) return fail(1, "empty file, not a vux recording");
    return true;
}

void ZReplay::deliverUpTo(int frame) {
    // Once everything is delivered the window is the user's again, to resize
    // at will.
    if (finished()) return;
    // The test is <= so that events of skipped frames are still handed over: a call with 5
    // delivers what is left of frames 0 to 5.
    while (next < list.size() && list[next].frame <= frame) {
        const ZInputEvent& e = list[next++];
        if (e.kind == ZInputEvent::Reshape) {
            // Kept even when the reshape is not passed on, because checkSize compares the window
            // with it.
            currentWidth = e.width;
            currentHeight = e.height;
            if (!applyReshapes) continue;
        }
        if (e.isEsc()) continue;
        zktoolkit::deliverInputEvent(e);
    }
    checkSize();
}

void ZReplay::checkSize() {
    // Zero means no reshape has come up yet; parseEvent refuses sizes below 1, so a recorded width
    // cannot be zero.
    if (warned || currentWidth == 0) return;
    int w = zktoolkit::width(), h = zktoolkit::height();
    if (w == currentWidth && h == currentHeight) return;
    warned = true;
    std::fprintf(stderr,
                 "vux: %s was recorded at %dx%d and is painted at %dx%d: the picture will "
                 "differ\n",
                 name.c_str(), currentWidth, currentHeight, w, h);
}
