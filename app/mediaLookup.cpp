/*
 * Looks for the media directory in an ordered list of places and takes the first that holds one
 * expected image. useVuxMedia passes the result to the toolkit and returns 0, or prints the places
 * tried and returns 1.
 */
#include "app/mediaLookup.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "draw/files.h"
#include "draw/media.h"

std::vector<std::string> vuxMediaPlaces(const std::string& exeDir, const char* variable) {
    std::vector<std::string> places;
    if (!exeDir.empty()) {
        std::filesystem::path dir(exeDir);
        places.push_back((dir / "media").lexically_normal().string());
        // From /opt/bin this gives /opt/share/vux/media; the .. is removed from the text alone,
        // without following links.
        places.push_back((dir / ".." / "share" / "vux" / "media").lexically_normal().string());
    }
    // Comes last, so media found from the executable's directory wins; an empty value counts as
    // not set.
    if (variable && *variable) places.push_back(variable);
    return places;
}

bool holdsVuxMedia(const std::string& dir) {
    struct stat st;
    std::string first = dir + "/blots/00.png";
    return ::stat(first.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string findVuxMedia(const std::string& exeDir, const char* variable, std::string* error) {
    std::vector<std::string> places = vuxMediaPlaces(exeDir, variable);
    for (const std::string& place : places)
        if (holdsVuxMedia(place)) return place;
    if (error) {
        std::vector<std::string> named = places;
        // The variable's place was pushed last, so back() is it; the other branch adds a name, so
        // named[0] exists even with no places.
        if (variable && *variable)
            named.back() += " ($VUX_MEDIA_DIR)";
        else
            named.push_back("$VUX_MEDIA_DIR (not set)");
        std::string looked = named[0];
        for (size_t i = 1; i < named.size(); i++)
            looked += (i + 1 < named.size() ? ", " : " and ") + named[i];
        *error = "vux: cannot find its media (stamp images and fonts): looked in " + looked;
    }
    return "";
}

int useVuxMedia() {
    std::string error;
    std::string dir =
        findVuxMedia(zktoolkit::executableDirectory(), std::getenv("VUX_MEDIA_DIR"), &error);
    if (dir.empty()) {
        std::fprintf(stderr, "%s\n", zktoolkit::oneLine(error).c_str()); // whatever the names hold
        return 1;
    }
    zktoolkit::setMediaDirectory(dir);
    return 0;
}
