/*
 * Reads and writes whole files through C strings and raw buffers, and shapes text for messages and
 * file names. Both getFile and stringFromFile read through readInto, which opens the file afresh;
 * stringFromFile first asks getFileSize how much to allocate. The functions share no state, so no
 * order of calls is needed.
 */
#include "draw/files.h"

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
    // The extra byte is for the terminator. With nothrow, a failed allocation becomes the same
    // null result as an unreadable file.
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
    // The terminator is none of these four characters, so the scan stops there at the latest and
    // an all-blank string becomes empty.
    while (s[n] == ' ' || s[n] == '\r' || s[n] == '\n' || s[n] == '\t')
        n++;
    // Source and target overlap, hence memmove; the + 1 brings the terminator along. For two
    // spaces and "ab", n is 2 and three bytes move.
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
    // The limit counts input bytes, not output: 40 control bytes come out as 160 characters
    // between the quotes.
    const size_t shown = 40;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < shown; i++) {
        // Without the unsigned type, a byte such as 0xe9 could be negative and print as ffffffe9
        // instead of e9.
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
