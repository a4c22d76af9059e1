#include "toolkit/pictures.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "toolkit/files.h"
#include "toolkit/pixels.h"
#include "toolkit/shell.h"

namespace zktoolkit {

namespace {

// Names tried for one second's picture before giving up.
const int kMaxSuffix = 9999;

std::string encodePng(const Magick::Image& image) {
    Magick::Image copy(image);
    copy.magick("PNG");
    Magick::Blob blob;
    copy.write(&blob);
    return std::string(static_cast<const char*>(blob.data()), blob.length());
}

// Writes all bytes to fd and closes it; 0, or the errno of the failure.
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

std::string absolute(const std::string& dir) {
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    if (!d.empty() && d[0] == '/') return d;
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) return d;
    std::string base = cwd;
    if (d.empty() || d == ".") return base;
    return base + "/" + d;
}

} // namespace

std::string pictureDirectory() {
    const char* dir = std::getenv("VUX_SAVE_DIR");
    return dir && *dir ? dir : ".";
}

std::string pictureName(std::time_t when, int n) {
    std::tm t{};
    localtime_r(&when, &t);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    std::string name = std::string("vux-") + stamp;
    if (n > 1) name += "-" + std::to_string(n);
    return name + ".png";
}

std::string savePicture(const Magick::Image& image, const std::string& dir, std::time_t when) {
    std::string bytes = encodePng(image);
    std::string base = absolute(dir);
    if (base != "/") base += "/";
    for (int n = 1; n <= kMaxSuffix; n++) {
        std::string path = base + pictureName(when, n);
        // O_EXCL: the file is ours alone, even if another program picks the
        // same name at the same moment.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
        if (int failure = writeAndClose(fd, bytes)) {
            ::unlink(path.c_str());
            throw std::runtime_error("cannot write " + path + ": " + std::strerror(failure));
        }
        return path;
    }
    throw std::runtime_error("every name for this second's picture in " + base + " is taken");
}

void writePng(const Magick::Image& image, const std::string& path) {
    std::string bytes = encodePng(image);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
    if (int failure = writeAndClose(fd, bytes))
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(failure));
}

bool saveWindow() {
    try {
        std::unique_ptr<Magick::Image> image(getPixels());
        std::string path = savePicture(*image, pictureDirectory(), std::time(nullptr));
        std::printf("%s\n", path.c_str());
        std::fflush(stdout);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vux: the picture was not saved: %s\n", oneLine(e.what()).c_str());
    } catch (...) {
        std::fprintf(stderr, "vux: the picture was not saved\n");
    }
    return false;
}

void saveNextFrame() {
    atFrameEnd([] { saveWindow(); });
}

} // namespace zktoolkit
