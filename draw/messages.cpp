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
    if (text.size() <= kMessageBytes) return oneLine(text);
    size_t cut = kMessageBytes;
    // Not inside a UTF-8 sequence: back to the byte that starts it.
    while (cut > 0 && ((unsigned char)text[cut] & 0xC0) == 0x80)
        cut--;
    std::string kept = oneLine(text.substr(0, cut));
    while (!kept.empty() && kept.back() == ' ')
        kept.pop_back();
    return kept + " ... (" + std::to_string(text.size()) + " bytes in all)";
}
