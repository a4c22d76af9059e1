#include "record/ZJournal.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>

#include "draw/files.h"

namespace {

// The start time (YYYYMMDDHHMMSS) and number of a journal's file name;
// false for a name that is not a journal's.
bool parseName(const std::string& name, const std::string& app, std::string* stamp, int* n) {
    const std::string head = app + "-", tail = ".txt";
    if (name.size() < head.size() + 15 + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    std::string middle = name.substr(head.size(), name.size() - head.size() - tail.size());
    for (size_t i = 0; i < 15; i++)
        if (i == 8 ? middle[i] != '-' : !std::isdigit((unsigned char)middle[i])) return false;
    *stamp = middle.substr(0, 8) + middle.substr(9, 6);
    *n = 1;
    if (middle.size() == 15) return true;
    std::string number = middle.substr(15);
    if (number.size() < 2 || number.size() > 5 || number[0] != '-' || number[1] == '0')
        return false;
    for (size_t i = 1; i < number.size(); i++)
        if (!std::isdigit((unsigned char)number[i])) return false;
    *n = std::atoi(number.c_str() + 1);
    return *n >= 2;
}

// Makes dir and its missing parents, each for the owner only.
bool makeDirectories(const std::string& dir, std::string* failed) {
    for (size_t at = 1; at <= dir.size(); at++) {
        if (at < dir.size() && dir[at] != '/') continue;
        std::string part = dir.substr(0, at);
        if (::mkdir(part.c_str(), 0700) == 0 || errno == EEXIST) continue;
        *failed = part;
        return false;
    }
    struct stat st;
    errno = 0;
    if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    if (errno == 0) errno = ENOTDIR; // there, but not a directory
    *failed = dir;
    return false;
}

} // namespace

std::string ZJournal::directory(const std::string& app) {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return std::string(state) + "/" + app + "/sessions";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "";
    return std::string(home) + "/.local/state/" + app + "/sessions";
}

std::string ZJournal::fileName(const std::string& app, std::time_t when, int n) {
    return zktoolkit::stampedName(app, when, n, ".txt");
}

std::vector<std::string> ZJournal::list(const std::string& dir, const std::string& app) {
    struct Found {
        std::string stamp;
        int n;
        std::string path;
    };
    std::vector<Found> found;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* entry = ::readdir(d)) {
            Found f;
            if (parseName(entry->d_name, app, &f.stamp, &f.n)) {
                f.path = dir + "/" + entry->d_name;
                found.push_back(f);
            }
        }
        ::closedir(d);
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.stamp, a.n) > std::tie(b.stamp, b.n);
    });
    std::vector<std::string> paths;
    for (const Found& f : found)
        paths.push_back(f.path);
    return paths;
}

std::string ZJournal::newest(const std::string& dir, const std::string& app,
                             const std::string& except) {
    for (const std::string& path : list(dir, app))
        if (path != except) return path;
    return "";
}

ZJournal::ZJournal(std::string appName, int keepCount) : app(std::move(appName)), keep(keepCount) {}

bool ZJournal::start(const std::string& dir, std::time_t when, std::string* error) {
    std::string failed;
    if (dir.empty()) {
        if (error) *error = "no directory for journals (neither XDG_STATE_HOME nor HOME is set)";
        return false;
    }
    if (!makeDirectories(dir, &failed)) {
        if (error) *error = "cannot make " + failed + ": " + std::strerror(errno);
        return false;
    }
    for (int n = 1; n <= zktoolkit::kMaxStampedNames; n++) {
        std::string path = dir + "/" + fileName(app, when, n);
        bool taken = false;
        std::string why;
        if (recorder.create(path, &why, &taken)) {
            current = path;
            deleteOldest(dir);
            return true;
        }
        if (!taken) {
            if (error) *error = "cannot write " + why;
            return false;
        }
    }
    if (error) *error = "every name for this second's journal in " + dir + " is taken";
    return false;
}

void ZJournal::deleteOldest(const std::string& dir) {
    int kept = 1; // this session's
    for (const std::string& path : list(dir, app)) {
        if (path == current) continue;
        if (kept < keep) {
            kept++;
            continue;
        }
        ::unlink(path.c_str());
    }
}
