#include "output/pictures.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>
#include <optional>
#include <stdexcept>

#include "output/ZPictureSaver.h"
#include "draw/ZProgress.h"
#include "output/filewrite.h"
#include "draw/envpaths.h"
#include "draw/files.h"
#include "draw/messages.h"
#include "output/pngencode.h"
#include "shell/imagefile.h"
#include "shell/shell.h"

namespace zktoolkit {

namespace {

std::string pngOf(const ZPixels& image) {
    std::string bytes, reason;
    if (!encodePng(image, &bytes, &reason)) throw std::runtime_error(reason);
    return bytes;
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
bool startedFromMenu = false;
std::string pictureBase; // setPictureName's; "" for the program's name

std::string pictureBaseName() {
    return pictureBase.empty() ? std::string(programName()) : pictureBase;
}

// The value of the last XDG_PICTURES_DIR assignment in the text of a
// user-dirs.dirs file (shell assignments of a value in double quotes, as
// the file is sourced), "$HOME" or "${HOME}" at its start replaced by home
// when that is known; nothing when it assigns none.
std::optional<std::string> picturesEntry(std::istream& in, const std::string& home) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    std::string line;
    std::optional<std::string> found;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value;
        size_t i = start + key.size();
        for (; i < line.size() && line[i] != '"'; i++) {
            if (line[i] == '\\' && i + 1 < line.size()) i++;
            value += line[i];
        }
        if (i == line.size()) continue; // no closing quote
        for (const char* name : {"$HOME", "${HOME}"}) {
            const size_t n = std::strlen(name);
            if (!home.empty() && value.compare(0, n, name) == 0 &&
                (value.size() == n || value[n] == '/')) {
                value = home + value.substr(n);
                break;
            }
        }
        found = value;
    }
    return found;
}

// Makes dir and the directories above it that are missing. False, with
// the reason in *error, when one cannot be made.
bool makeDirectories(const std::string& dir, std::string* error) {
    for (size_t slash = 1; slash != std::string::npos;) {
        slash = dir.find('/', slash + 1);
        std::string part = dir.substr(0, slash);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            *error = "cannot make the directory " + part + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

} // namespace

void reportFailedSave(const std::string& reason) {
    endProgressLine();
    if (reason.empty())
        std::fprintf(stderr, "%s: the picture was not saved\n", zktoolkit::programName());
    else
        std::fprintf(stderr, "%s: the picture was not saved: %s\n", zktoolkit::programName(),
                     oneLine(reason).c_str());
}

namespace {

const char* saveDirVariable() {
    const char* dir = std::getenv("VUX_SAVE_DIR");
    return dir && *dir ? dir : nullptr;
}

// The folder in the user's pictures directory when that is where pictures
// go, else "".
std::string menuPictureDirectory() {
    if (!startedFromMenu || saveDirVariable()) return "";
    std::string pictures = userPicturesDirectory();
    return pictures.empty() ? "" : pictures + "/" + pictureBaseName();
}

} // namespace

std::string pictureDirectory() {
    if (const char* dir = saveDirVariable()) return dir;
    std::string menu = menuPictureDirectory();
    return menu.empty() ? "." : menu;
}

void setStartedFromMenu(bool fromMenu) {
    startedFromMenu = fromMenu;
}

std::string userPicturesDirectory() {
    std::string home = absoluteDirectoryVariable("HOME");
    std::string config = absoluteDirectoryVariable("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    // As xdg-user-dir: the file, sourced over the environment, has the last
    // word; the environment's value counts where the file sets none.
    std::string dirs = config.empty() ? "" : config + "/user-dirs.dirs";
    std::ifstream in;
    if (!dirs.empty()) in.open(dirs);
    std::optional<std::string> entry;
    if (in) entry = picturesEntry(in, home);
    std::string found = entry ? absoluteDirectory("XDG_PICTURES_DIR of " + dirs, *entry)
                              : absoluteDirectoryVariable("XDG_PICTURES_DIR");
    while (found.size() > 1 && found.back() == '/')
        found.pop_back();
    if (!found.empty()) return found;
    return home.empty() ? "" : home + "/Pictures";
}

std::string pictureName(std::time_t when, int n) {
    return stampedName(pictureBaseName(), when, n, ".png");
}

void setPictureName(const char* name) {
    std::string base = name ? name : "";
    if (base.find('/') != std::string::npos || base == "." || base == "..")
        throw std::invalid_argument("pictures cannot be named after " + zktoolkit::quoted(base) +
                                    ": a name holds no '/'");
    pictureBase = base;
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

std::string savePicture(const ZPixels& image, const std::string& dir, std::time_t when) {
    return savePng(pngOf(image), dir, when);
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
            // The menu's folder is made on the first save; a directory the
            // user named must be there already.
            std::string menu = menuPictureDirectory(), error;
            if (!menu.empty() && !makeDirectories(menu, &error)) throw std::runtime_error(error);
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
