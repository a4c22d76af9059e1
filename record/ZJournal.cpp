#include "record/ZJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <tuple>
#include <utility>

#include "draw/envpaths.h"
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

// Whether a session still has the journal open: it holds a lock on it for
// as long as it runs (the system drops the lock when the process ends, a
// crash or kill -9 included).
bool inUse(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

// The time the file was last written, in nanoseconds; -1 when it is gone.
long long modified(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return -1;
    return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

} // namespace

std::string ZJournal::directory(const std::string& app) {
    std::string state = zktoolkit::absoluteDirectoryVariable("XDG_STATE_HOME");
    if (!state.empty()) return state + "/" + app + "/sessions";
    std::string home = zktoolkit::absoluteDirectoryVariable("HOME");
    if (home.empty()) return "";
    return home + "/.local/state/" + app + "/sessions";
}

std::string ZJournal::fileName(const std::string& app, std::time_t when, int n) {
    std::tm t{};
    gmtime_r(&when, &t);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    return app + "-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".txt";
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
            if (!parseName(entry->d_name, app, &f.stamp, &f.n)) continue;
            f.path = dir + "/" + entry->d_name;
            // Only files: a FIFO or a device of that name would block or
            // never end a replay, a directory or a link is no journal.
            struct stat st;
            if (::lstat(f.path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) found.push_back(f);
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

std::string ZJournal::newestWithEvent(const std::string& dir, const std::string& app,
                                      int* passed) {
    *passed = 0;
    for (const std::string& path : list(dir, app)) {
        if (holdsEvent(path)) return path;
        ++*passed;
    }
    return "";
}

bool ZJournal::holdsEvent(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!std::getline(in, line)) return false; // empty
    // Anything but a header is left to the replay to name as it is.
    if (line.compare(0, 14, "vux-recording ") != 0) return true;
    while (std::getline(in, line)) {
        size_t at = line.find_first_not_of(" \t\r");
        if (at != std::string::npos && line[at] != '#') return true;
    }
    return false;
}

ZJournal::ZJournal(std::string appName, int keepCount) : app(std::move(appName)), keep(keepCount) {}

ZJournal::~ZJournal() {
    finish();
}

void ZJournal::record(const ZInputEvent& e) {
    if (!recorder.isOpen()) return;
    recorder.record(e);
    events++;
}

void ZJournal::finish() {
    recorder.close();
    // A session that gave no event leaves nothing to replay.
    if (!current.empty() && events == 0) ::unlink(current.c_str());
    current.clear();
    events = 0;
}

bool ZJournal::start(const std::string& dir, std::time_t when, std::string* error) {
    std::string failed;
    if (dir.empty()) {
        if (error)
            *error =
                "no directory for journals (neither XDG_STATE_HOME nor HOME is an absolute path)";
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
            // Held until the process ends: rotation in other sessions passes
            // over a journal still being written.
            ::flock(recorder.descriptor(), LOCK_EX | LOCK_NB);
            current = path;
            events = 0;
            deleteOldest(dir);
            return true;
        }
        if (!taken) {
            // A file made but not written (a full disk) is no journal.
            if (::access(path.c_str(), F_OK) == 0) ::unlink(path.c_str());
            if (error) *error = "cannot write " + why;
            return false;
        }
    }
    if (error) *error = "every name for this second's journal in " + dir + " is taken";
    return false;
}

void ZJournal::deleteOldest(const std::string& dir) {
    std::vector<std::string> journals = list(dir, app);
    // The journal written last before this session (a crashed session's,
    // whatever its name says) is kept, as are those of sessions still running.
    std::string lastWritten;
    long long latest = -1;
    for (const std::string& path : journals) {
        long long t = path == current ? -1 : modified(path);
        if (t > latest) {
            latest = t;
            lastWritten = path;
        }
    }
    int kept = 1; // this session's
    for (const std::string& path : journals) {
        if (path == current) continue;
        if (kept < keep) {
            kept++;
            continue;
        }
        if (path != lastWritten && !inUse(path)) ::unlink(path.c_str());
    }
}
