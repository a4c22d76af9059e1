#include "toolkit/sharelink.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "record/ZLink.h"
#include "record/ZReplay.h"
#include "toolkit/ZCommandLine.h"
#include "toolkit/zktoolkit.h"

int zktoolkit::printLink(const ZCommandLine& options) {
    std::string error;
    ZReplay check; // every line checked, as a replay would
    if (!check.load(options.link, &error)) {
        std::fprintf(stderr, "%s: %s\n", programName(), error.c_str());
        return 1;
    }
    std::ifstream in(options.link, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || text.str().size() > ZLink::kMaxRecordingBytes) {
        std::fprintf(stderr, "%s: %s: %s\n", programName(), options.link.c_str(),
                     in ? "longer than the 16 MB a link's recording may be" : "cannot be read");
        return 1;
    }
    std::string base = options.base.empty() ? ZLink::kDefaultBase : options.base;
    std::printf("%s\n", ZLink::make(base, text.str()).c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

bool zktoolkit::loadReplay(ZReplay& replay, const std::string& given, std::string* shown,
                           std::string* error) {
    struct stat st;
    *shown = given;
    if (::stat(given.c_str(), &st) == 0 || !ZLink::isLink(given)) return replay.load(given, error);
    // The replay reads its stream again while it paints: it outlives it.
    static std::istringstream held;
    std::string recording;
    if (!ZLink::read(given, &recording, error)) return false;
    held.str(recording);
    held.clear();
    *shown = "the link";
    return replay.read(held, *shown, error);
}
