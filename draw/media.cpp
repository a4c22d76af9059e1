/*
 * Builds run-time file paths from one process-wide directory string. mediaPath reads it on each
 * call, so a change affects only the paths built afterwards.
 */
#include "draw/media.h"

#include <unistd.h>

namespace {

std::string directory = "media";

} // namespace

void zktoolkit::setMediaDirectory(const std::string& dir) {
    directory = dir;
}

const std::string& zktoolkit::mediaDirectory() {
    return directory;
}

std::string zktoolkit::mediaPath(const std::string& name) {
    if (directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::string zktoolkit::executableDirectory() {
    char path[4096];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no terminator and cuts long paths silently, so a full buffer counts as
    // failure.
    if (n <= 0 || n >= (ssize_t)sizeof path - 1) return "";
    std::string exe(path, (size_t)n);
    size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : exe.substr(0, slash);
}
