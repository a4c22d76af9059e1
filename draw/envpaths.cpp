/*
 * Accepts a directory setting only when it starts with a slash and otherwise answers an empty
 * string; the variable lookup feeds the shared check, which reports each rejected pair once.
 */
#include "draw/envpaths.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "draw/files.h"
#include "draw/messages.h"

std::string zktoolkit::absoluteDirectory(const std::string& what, const std::string& value) {
    if (value.empty()) return "";
    if (value[0] == '/') return value;
    // Said once for each name and value: these are read again on every save.
    static std::set<std::string> said;
    if (said.insert(what + '\n' + value).second)
        std::fprintf(stderr, "%s: %s %s is not an absolute path; ignored\n", programName(),
                     what.c_str(), quoted(value).c_str());
    return "";
}

std::string zktoolkit::absoluteDirectoryVariable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable gives null, which a std::string must not be built from.
    return absoluteDirectory(name, value ? value : "");
}
