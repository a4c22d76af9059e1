/*
 * Keeps the message prefix in one string; a pointer from programName may dangle once
 * setProgramName changes it.
 */
#include "draw/messages.h"

#include <cstring>
#include <string>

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
