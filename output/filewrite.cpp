#include "output/filewrite.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zktoolkit {

namespace {

// The process's file-creation mask, read once before any thread starts
// (umask can only be read by setting it).
mode_t initialMask() {
    mode_t m = ::umask(022);
    ::umask(m);
    return m;
}
const mode_t kMask = initialMask();

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
    throw std::runtime_error(what + " " + path + ": " + std::strerror(error));
}

// Writes the bytes into a temporary file beside path; returns its name.
std::string writeTemp(const std::string& path, const std::string& bytes) {
    std::string temp;
    int fd = openTempBeside(path, &temp);
    if (int failure = writeAndClose(fd, bytes)) {
        ::unlink(temp.c_str());
        fail("cannot write", path, failure);
    }
    return temp;
}

} // namespace

int openTempBeside(const std::string& path, std::string* tempPath) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp = dir + "." + name + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) fail("cannot create", path, errno);
    // mkostemp makes the file private; give it what a new file gets.
    ::fchmod(fd, 0666 & ~kMask);
    *tempPath = temp;
    return fd;
}

int writeAndClose(int fd, const std::string& bytes) {
    int failure = 0;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = n < 0 ? errno : ENOSPC;
            break;
        }
        done += (size_t)n;
    }
    if (::close(fd) != 0 && !failure) failure = errno;
    return failure;
}

void replaceFile(const std::string& path, const std::string& bytes) {
    std::string temp = writeTemp(path, bytes);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int failure = errno;
        ::unlink(temp.c_str());
        fail("cannot write", path, failure);
    }
}

int renameToNewName(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE // Linux's; the web page's file system has the link alone
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A file system that cannot rename so: a hard link takes a free name
    // only, in one step, too.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

bool createNewFile(const std::string& path, const std::string& bytes) {
    std::string temp = writeTemp(path, bytes);
    int failure = renameToNewName(temp, path);
    if (failure == 0) return true;
    ::unlink(temp.c_str());
    if (failure == EEXIST) return false;
    fail("cannot write", path, failure);
}

} // namespace zktoolkit
