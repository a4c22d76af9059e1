#include "gfx/ZImageSequence.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "gfx/ZImage.h"

namespace {

// The pattern is handed to snprintf, so it may hold nothing that would read
// another argument: literal text, %% and one integer conversion. Returns
// false for anything else; sets isUnsigned for u, o, x and X.
bool checkPattern(const char* p, bool& isUnsigned) {
    int conversions = 0;
    while (*p) {
        if (*p++ != '%') continue;
        if (*p == '%') {
            p++;
            continue;
        }
        bool alternate = false;
        while (*p && std::strchr("-+ 0#", *p))
            alternate |= (*p++ == '#');
        while (*p >= '0' && *p <= '9')
            p++;
        if (*p == '.') {
            p++;
            while (*p >= '0' && *p <= '9')
                p++;
        }
        if (!*p || !std::strchr("diuoxX", *p)) return false;
        bool isSigned = (*p == 'd' || *p == 'i');
        if (alternate && isSigned) return false; // '#' is undefined for d and i
        isUnsigned = !isSigned;
        p++;
        conversions++;
    }
    return conversions == 1;
}

[[noreturn]] void refuse(const std::string& what) {
    throw std::invalid_argument("ZImageSequence: " + what);
}

} // namespace

ZImageSequence::ZImageSequence(const char* pattern, int first, int last) {
    try {
        load(pattern, first, last);
    } catch (...) {
        release(); // no destructor runs for a constructor that throws
        throw;
    }
}

ZImageSequence::~ZImageSequence() {
    release();
}

void ZImageSequence::release() {
    delete[] pattern;
    pattern = nullptr;
    for (ZImage* frame : frames)
        delete frame;
    frames.clear();
}

void ZImageSequence::formatName(int n, char* name) const {
    formatChecked(pattern, unsignedConversion, n, name);
}

void ZImageSequence::formatChecked(const char* pattern, bool isUnsigned, int n, char* name) {
    int length = isUnsigned ? std::snprintf(name, kNameSize, pattern, (unsigned)n)
                            : std::snprintf(name, kNameSize, pattern, n);
    if (length < 0 || length >= kNameSize)
        refuse("the file name for " + std::to_string(n) + " from pattern \"" + pattern +
               "\" does not fit " + std::to_string(kNameSize) + " bytes");
}

void ZImageSequence::load(const char* newPattern, int newFirst, int last) {
    // Everything is checked before the sequence changes.
    if (!newPattern) refuse("null file name pattern");
    bool isUnsigned = false;
    if (!checkPattern(newPattern, isUnsigned))
        refuse("file name pattern \"" + std::string(newPattern) +
               "\" must hold exactly one integer conversion (such as %03d) and no other");
    if (std::strlen(newPattern) >= (size_t)kNameSize)
        refuse("file name pattern \"" + std::string(newPattern) + "\" is longer than " +
               std::to_string(kNameSize - 1) + " characters");
    long long count = (long long)last - newFirst;
    if (count <= 0 || count > INT_MAX)
        refuse("cannot play files " + std::to_string(newFirst) + " up to " + std::to_string(last) +
               ": the last number (exclusive) must be above the first, by at most " +
               std::to_string(INT_MAX));
    // Names grow with the number: refuse one that cannot fit now rather than
    // midway through playback.
    char name[kNameSize];
    formatChecked(newPattern, isUnsigned, newFirst, name);
    formatChecked(newPattern, isUnsigned, last - 1, name);

    release();
    loops = 0;
    pattern = new char[kNameSize];
    std::memcpy(pattern, newPattern, std::strlen(newPattern) + 1);
    unsignedConversion = isUnsigned;
    first = newFirst;
    frameCount = (int)count;
    index = 0;
    frameNumber = first;
    loadNext();
}

void ZImageSequence::loadNext() {
    char name[kNameSize];
    formatName(first + (int)frames.size(), name);
    frames.reserve(frames.size() + 1);
    frames.push_back(new ZImage(name)); // on failure the partly built image is freed
}

void ZImageSequence::step() {
    index += 1;
    if (index == frameCount) {
        index = 0;
        loops += 1;
    }
    frameNumber = first + index;
}

void ZImageSequence::stepBack() {
    index -= 1;
    if (index < 0) index = frameCount - 1;
    frameNumber = first + index;
}

void ZImageSequence::draw() {
    while ((int)frames.size() - 1 < index)
        loadNext();
    frames[index]->drawList();
}
