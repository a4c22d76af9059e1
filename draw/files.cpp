/*
 * Moves whole files between disk and memory and prepares text for names and messages. The simple
 * loaders size a file in one open and read it in another, so stringFromFile compares the two
 * counts before giving out its buffer. readRegularFile instead reads through one descriptor under
 * a byte limit and explains a failure in a reason string. The text helpers return new strings,
 * except trimLeft, which edits its caller's buffer.
 */
#include "draw/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>

long getFileSize(const char* path) {
    if (!path) return 0;
    FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fclose(f);
    return size;
}

namespace {

// Reads up to count bytes of the file into buffer; returns how many it got.
std::streamsize readInto(const char* path, char* buffer, std::streamsize count) {
    if (!path || count <= 0) return 0;
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in) return 0;
    in.read(buffer, count);
    return in.gcount();
}

} // namespace

void getFile(const char* path, char* buffer, int count) {
    readInto(path, buffer, count);
}

char* stringFromFile(const char* path) {
    if (!path) return nullptr;
    long size = getFileSize(path);
    if (size <= 0) return nullptr;
    // The extra byte holds the final NUL; nothrow turns a failed allocation into null instead of
    // an exception.
    char* array = new (std::nothrow) char[(size_t)size + 1];
    if (!array) return nullptr;
    // The size was measured on a separate open: if the bytes cannot all be
    // read now, give no result rather than a buffer with unread bytes in it.
    if (readInto(path, array, size) != size) {
        delete[] array;
        return nullptr;
    }
    array[size] = 0;
    return array;
}

char* trimLeft(char* s) {
    size_t n = 0;
    while (s[n] == ' ' || s[n] == '\r' || s[n] == '\n' || s[n] == '\t')
        n++;
    // The ranges may overlap, hence memmove, and the + 1 carries the NUL along: for two spaces and
    // "ab", n is 2 and three bytes move.
    if (n > 0) std::memmove(s, s + n, std::strlen(s + n) + 1);
    return s;
}

namespace zktoolkit {

void fileFromString(unsigned char* path, char* data, long length) {
    FILE* f = std::fopen((const char*)path, "wb");
    if (!f) return;
    for (long i = 0; i < length; i++)
        std::fputc(data[i], f);
    std::fclose(f);
}

} // namespace zktoolkit

std::string zktoolkit::oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string zktoolkit::quoted(const std::string& text) {
    const size_t shown = 40;
    std::string out = "\"";
    // The limit counts input bytes, not output: 40 control bytes come out as 160 characters, and a
    // text of exactly 40 bytes gets no dots.
    for (size_t i = 0; i < text.size() && i < shown; i++) {
        // Unsigned, so that byte 0xe9 compares as 233 and prints as two hex digits instead of
        // being sign-extended.
        unsigned char c = (unsigned char)text[i];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += (char)c;
        } else if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += (char)c;
        }
    }
    if (text.size() > shown) out += "...";
    return out + "\"";
}

std::string zktoolkit::stampedName(const std::string& prefix, std::time_t when, int n,
                                   const char* suffix) {
    std::tm t{};
    localtime_r(&when, &t);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    std::string name = prefix + "-" + stamp;
    if (n > 1) name += "-" + std::to_string(n);
    return name + suffix;
}

namespace {

bool refuse(std::string* reason, const std::string& why) {
    *reason = why;
    return false;
}

} // namespace

bool zktoolkit::readRegularFile(const std::string& path, size_t maxBytes, std::string* bytes,
                                std::string* reason) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return refuse(reason, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refuse(reason, "not a regular file");
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if ((unsigned long long)info.st_size > maxBytes) return refuse(reason, tooLarge);
    // Non-blocking, and checked again once open: a FIFO put in the file's
    // place meanwhile must not block either.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse(reason, std::strerror(errno));
    // Collected apart from *bytes, so a failed read leaves the caller's string as it was.
    std::string content;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok) *reason = "not a regular file";
    char chunk[65536];
    while (ok) {
        // The limit is checked before appending, so content never exceeds maxBytes: with a limit
        // of 100000, reads of 65536 and 34464 bytes fit, and one further byte refuses the file.
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the call before any data came, so trying again loses nothing.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ok = false;
            *reason = std::strerror(errno);
        } else if (got == 0) {
            break;
        } else if (content.size() + (size_t)got > maxBytes) {
            ok = false; // it grew since stat
            *reason = tooLarge;
        } else {
            content.append(chunk, (size_t)got);
        }
    }
    ::close(fd);
    if (ok) *bytes = std::move(content);
    return ok;
}
