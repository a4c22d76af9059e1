#include "draw/messages.h"

#include <cstring>
#include <string>

#include "draw/files.h"

namespace {
std::string name = "vux";
} // namespace

const char* zktoolkit::programName() {
    return name.c_str();
}

void zktoolkit::setProgramName(const char* argv0) {
    if (!argv0 || !*argv0) return;
    const char* slash = std::strrchr(argv0, '/');
    const char* base = slash ? slash + 1 : argv0;
    if (*base) name = base;
}

std::string zktoolkit::shortLine(const std::string& text) {
    size_t cut = text.size();
    if (cut > kMessageBytes) {
        cut = kMessageBytes;
        // Not inside a UTF-8 sequence: back to the byte that starts it.
        while (cut > 0 && ((unsigned char)text[cut] & 0xC0) == 0x80)
            cut--;
    }
    // Line breaks, and every other control byte a terminal would act on
    // (vertical tab, form feed, escape sequences), become spaces.
    std::string kept = oneLine(text.substr(0, cut));
    for (char& c : kept)
        if (((unsigned char)c < 0x20 && c != '\t') || c == 0x7f) c = ' ';
    if (cut == text.size()) return kept;
    while (!kept.empty() && kept.back() == ' ')
        kept.pop_back();
    return kept + " ... (" + std::to_string(text.size()) + " bytes in all)";
}
