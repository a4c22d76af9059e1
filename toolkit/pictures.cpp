/*
 * Saves the window as PNG files in two ways. saveWindow reads the pixels, encodes them and writes
 * the file before it returns, while saveNextFrame queues a callback for the end of the frame that
 * hands the pixels to the saver. Both savePicture overloads go through savePng, which looks for a
 * free name. Failures travel as exceptions up to saveWindow and the callback, where
 * reportFailedSave prints them.
 */
#include "toolkit/pictures.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "toolkit/ZPictureSaver.h"
#include "toolkit/ZProgress.h"
#include "toolkit/filewrite.h"
#include "toolkit/files.h"
#include "toolkit/messages.h"
#include "toolkit/pngencode.h"
#include "toolkit/pixels.h"
#include "toolkit/shell.h"

namespace zktoolkit {

namespace {

// Names tried for one second's picture before giving up.
const int kMaxSuffix = 9999;

std::string encodeMagickPng(const Magick::Image& image) {
    // Setting the format on a copy leaves the caller's image as it was.
    Magick::Image copy(image);
    copy.magick("PNG");
    Magick::Blob blob;
    copy.write(&blob);
    return std::string(static_cast<const char*>(blob.data()), blob.length());
}

std::string absolute(const std::string& dir) {
    std::string d = dir;
    // A lone / survives this loop, so the root stays the root. With /tmp as the working directory,
    // shots// becomes /tmp/shots.
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    if (!d.empty() && d[0] == '/') return d;
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) return d;
    std::string base = cwd;
    if (d.empty() || d == ".") return base;
    return base + "/" + d;
}

bool saveAskedFor = false; // a save waits for the end of the frame

} // namespace

void reportFailedSave(const std::string& reason) {
    endProgressLine();
    if (reason.empty())
        std::fprintf(stderr, "%s: the picture was not saved\n", zktoolkit::programName());
    else
        std::fprintf(stderr, "%s: the picture was not saved: %s\n", zktoolkit::programName(),
                     oneLine(reason).c_str());
}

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
    // The first try has the bare stamp; the second ends in -2 before the suffix.
    if (n > 1) name += "-" + std::to_string(n);
    return name + ".png";
}

static std::string savePng(const std::string& bytes, const std::string& dir, std::time_t when) {
    std::string base = absolute(dir);
    // absolute strips trailing slashes except for the root itself, which would otherwise give //.
    if (base != "/") base += "/";
    for (int n = 1; n <= kMaxSuffix; n++) {
        std::string path = base + pictureName(when, n);
        // The file takes the name only while it is free, even if another
        // program picks the same name at the same moment.
        if (createNewFile(path, bytes)) return path;
    }
    throw std::runtime_error("every name for this second's picture in " + base + " is taken");
}

std::string savePicture(const Magick::Image& image, const std::string& dir, std::time_t when) {
    return savePng(encodeMagickPng(image), dir, when);
}

std::string savePicture(const ZFrame& frame, const std::string& dir, std::time_t when) {
    return savePng(encodePng(frame), dir, when);
}

// Unlike savePicture this uses exactly the path given, with no search for a free name.
void writePng(const Magick::Image& image, const std::string& path) {
    replaceFile(path, encodeMagickPng(image));
}

bool saveWindow() {
    try {
        // getPixels gives a new image to its caller, so the smart pointer frees it even when
        // saving throws.
        std::unique_ptr<Magick::Image> image(getPixels());
        std::string path = savePicture(*image, pictureDirectory(), std::time(nullptr));
        std::printf("%s\n", path.c_str());
        // Output into a pipe is buffered in blocks; flushing lets a reader see the path at once.
        std::fflush(stdout);
        return true;
    } catch (const std::exception& e) {
        reportFailedSave(e.what());
    } catch (...) {
        reportFailedSave("");
    }
    return false;
}

void saveNextFrame() {
    if (saveAskedFor) return; // presses before the frame share its file
    saveAskedFor = true;
    atFrameEnd([] {
        // Cleared before the save, so a throw cannot leave it set and block later requests.
        saveAskedFor = false;
        try {
            saver().save(ZFrame::fromWindow(0), pictureDirectory(), std::time(nullptr));
        } catch (const std::exception& e) {
            reportFailedSave(e.what());
        }
    });
}

bool saveAsked() {
    return saveAskedFor;
}

void forgetSaveRequest() {
    saveAskedFor = false;
}

void finishSaves() {
    saver().finish();
}

} // namespace zktoolkit
