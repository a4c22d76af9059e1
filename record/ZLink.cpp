#include "record/ZLink.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

const char* const ZLink::kDefaultBase = "http://127.0.0.1:8080/";

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string base64url(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t n = std::min<size_t>(3, bytes.size() - i);
        unsigned v = 0;
        for (size_t k = 0; k < 3; k++)
            v = v << 8 | (k < n ? (unsigned char)bytes[i + k] : 0);
        for (size_t k = 0; k <= n; k++)
            out += kAlphabet[v >> (18 - 6 * k) & 63];
    }
    return out;
}

// False for a character outside the alphabet or a length no encoding gives.
bool unbase64url(const std::string& text, std::string* bytes) {
    if (text.size() % 4 == 1) return false;
    bytes->clear();
    bytes->reserve(text.size() * 3 / 4);
    unsigned v = 0;
    int bits = 0;
    for (char c : text) {
        const char* at = c ? std::strchr(kAlphabet, c) : nullptr;
        if (!at) return false;
        v = (v << 6 | unsigned(at - kAlphabet)) & 0xffffff;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *bytes += char(v >> bits & 0xff);
        }
    }
    return true;
}

// Raw deflate (no header, no checksum), as the browser's "deflate-raw".
std::string deflateRaw(const std::string& bytes) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    std::string out(deflateBound(&z, bytes.size()), '\0');
    z.next_in = (Bytef*)bytes.data();
    z.avail_in = (uInt)bytes.size();
    z.next_out = (Bytef*)&out[0];
    z.avail_out = (uInt)out.size();
    int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END) throw std::bad_alloc();
    return out;
}

// Inflates up to limit bytes; the reason on failure.
bool inflateRaw(const std::string& bytes, size_t limit, std::string* out, std::string* why) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) {
        *why = "no memory to inflate it";
        return false;
    }
    z.next_in = (Bytef*)bytes.data();
    z.avail_in = (uInt)bytes.size();
    out->clear();
    char chunk[1 << 14];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = (Bytef*)chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        size_t got = sizeof chunk - z.avail_out;
        if (out->size() + got > limit) {
            inflateEnd(&z);
            *why = "it holds more than " + std::to_string(limit >> 20) + " MB";
            return false;
        }
        out->append(chunk, got);
    }
    bool whole = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) *why = "its data is not a compressed recording (the link may be cut off)";
    return whole;
}

// The compact text a link holds: "vux-link 1", then one line for each line
// of the recording, so that it comes back byte for byte: an event whose
// frame is plain decimal becomes the difference from the last event's
// frame, followed by "m" or "p" and the position's difference from the last
// move's for a move (motion, passive) in plain numbers, else by the rest of
// its line as it was; any other line is "=" and the line.
const char kCompactHeader[] = "vux-link 1\n";
// Numbers of up to nine digits are taken: sums and differences of them
// are exact in the page's arithmetic too.
const long long kMaxNumber = 999999999;

// A number in plain decimal (no leading zero, no "-0", at most nine digits)
// at text[*at], the optional minus sign included if `sign`.
bool plainNumber(const std::string& text, size_t* at, bool sign, long long* value) {
    size_t i = *at;
    bool negative = sign && i < text.size() && text[i] == '-';
    if (negative) i++;
    size_t first = i;
    while (i < text.size() && i - first < 10 && text[i] >= '0' && text[i] <= '9')
        i++;
    size_t digits = i - first;
    if (digits == 0 || digits > 9 || (i < text.size() && text[i] >= '0' && text[i] <= '9') ||
        (text[first] == '0' && (digits > 1 || negative)))
        return false;
    *value = std::stoll(text.substr(first, digits)) * (negative ? -1 : 1);
    *at = i;
    return true;
}

// line from `at` on is `word` and two plain numbers apart, nothing after.
bool plainMove(const std::string& line, size_t at, const std::string& word, long long* x,
               long long* y) {
    if (line.compare(at, word.size(), word) != 0) return false;
    at += word.size();
    if (!plainNumber(line, &at, true, x) || at >= line.size() || line[at] != ' ') return false;
    at++;
    return plainNumber(line, &at, true, y) && at == line.size();
}

std::string compact(const std::string& text) {
    std::string out = kCompactHeader;
    long long frame = 0, x = 0, y = 0;
    size_t start = 0;
    for (bool first = true;; first = false) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!first) out += '\n';
        size_t i = 0;
        long long f, nx, ny;
        if (!plainNumber(line, &i, false, &f) || i >= line.size() || line[i] != ' ') {
            out += "=" + line;
        } else {
            out += std::to_string(f - frame);
            frame = f;
            char move = 0;
            if (plainMove(line, i, " motion ", &nx, &ny)) move = 'm';
            else if (plainMove(line, i, " passive ", &nx, &ny)) move = 'p';
            if (move) {
                out += move + std::to_string(nx - x) + "," + std::to_string(ny - y);
                x = nx;
                y = ny;
            } else {
                out += line.substr(i);
            }
        }
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

// A signed number of 1 to 10 digits at text[*at], as differences are written.
bool difference(const std::string& text, size_t* at, long long* value) {
    size_t i = *at + (*at < text.size() && text[*at] == '-');
    size_t first = i;
    while (i < text.size() && i - first <= 10 && text[i] >= '0' && text[i] <= '9')
        i++;
    if (i == first || i - first > 10) return false;
    *value = std::stoll(text.substr(first, i - first)) * (text[*at] == '-' ? -1 : 1);
    *at = i;
    return true;
}

// The recording back from its compact text (after the header), up to limit
// bytes; the reason on failure.
bool expand(const std::string& text, size_t limit, std::string* out, std::string* why) {
    out->clear();
    long long frame = 0, x = 0, y = 0;
    size_t start = 0;
    auto inRange = [](long long v) { return v >= -kMaxNumber && v <= kMaxNumber; };
    for (bool first = true;; first = false) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!first) *out += '\n';
        size_t i = 0;
        long long d, dx, dy;
        bool ok = true;
        if (!line.empty() && line[0] == '=') {
            *out += line.substr(1);
        } else if (!difference(line, &i, &d) || frame + d < 0 || frame + d > kMaxNumber ||
                   i >= line.size()) {
            ok = false;
        } else if (line[i] == ' ') {
            frame += d;
            *out += std::to_string(frame) + line.substr(i);
        } else if (line[i] == 'm' || line[i] == 'p') {
            char kind = line[i++];
            ok = difference(line, &i, &dx) && i < line.size() && line[i++] == ',' &&
                 difference(line, &i, &dy) && i == line.size() && inRange(x + dx) &&
                 inRange(y + dy);
            if (ok) {
                frame += d;
                x += dx;
                y += dy;
                *out += std::to_string(frame) + (kind == 'm' ? " motion " : " passive ") +
                        std::to_string(x) + " " + std::to_string(y);
            }
        } else {
            ok = false;
        }
        if (!ok) {
            *why = "its data is not a compressed recording (the link may be cut off or changed)";
            return false;
        }
        if (out->size() > limit) {
            *why = "it holds more than " + std::to_string(limit >> 20) + " MB";
            return false;
        }
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

} // namespace

std::string ZLink::fragment(const std::string& recording) {
    return "r=" + base64url(deflateRaw(compact(recording)));
}

std::string ZLink::make(const std::string& base, const std::string& recording) {
    return base.substr(0, base.find('#')) + "#" + fragment(recording);
}

bool ZLink::isLink(const std::string& text) {
    return text.find("#r=") != std::string::npos || text.compare(0, 2, "r=") == 0;
}

bool ZLink::read(const std::string& link, std::string* recording, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = "the link's recording cannot be read: " + why;
        return false;
    };
    size_t at = link.find("#r=");
    std::string data = at != std::string::npos ? link.substr(at + 3)
                       : link.compare(0, 2, "r=") == 0 ? link.substr(2)
                                                       : std::string();
    if (data.empty()) return fail("it holds no \"#r=\" with a recording after it");
    if (data.size() > kMaxDataChars)
        return fail("it is longer than " + std::to_string(kMaxDataChars >> 20) + " MB");
    std::string bytes, why;
    if (!unbase64url(data, &bytes))
        return fail("its data has characters or a length no link has (the link may be cut off "
                    "or changed)");
    std::string inflated;
    if (!inflateRaw(bytes, kMaxRecordingBytes, &inflated, &why)) return fail(why);
    // A link of the recording's own text is read as well as a compact one.
    const size_t header = sizeof kCompactHeader - 1;
    if (inflated.compare(0, header, kCompactHeader) != 0) {
        recording->swap(inflated);
        return true;
    }
    if (!expand(inflated.substr(header), kMaxRecordingBytes, recording, &why)) return fail(why);
    return true;
}
