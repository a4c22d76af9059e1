#include "output/pictures.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "output/ZPictureSaver.h"
#include "draw/ZProgress.h"
#include "output/filewrite.h"
#include "draw/files.h"
#include "draw/messages.h"
#include "output/pngencode.h"
#include "shell/shell.h"

namespace zktoolkit {

namespace {

std::string encodeMagickPng(const Magick::Image& image) {
    Magick::Image copy(image);
    copy.magick("PNG");
    Magick::Blob blob;
    copy.write(&blob);
    return std::string(static_cast<const char*>(blob.data()), blob.length());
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
    return stampedName("vux", when, n, ".png");
}

static std::string savePng(const std::string& bytes, const std::string& dir, std::time_t when) {
    std::string base = absolute(dir);
    if (base != "/") base += "/";
    for (int n = 1; n <= kMaxStampedNames; n++) {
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

void saveNextFrame() {
    // From now on the shell's end waits for the saves and its reset drops one.
    setSaveCalls(saveAsked, finishSaves, forgetSaveRequest);
    if (saveAskedFor) return; // presses before the frame share its file
    saveAskedFor = true;
    atFrameEnd([] {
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
