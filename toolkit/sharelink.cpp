#include "toolkit/sharelink.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "record/ZLink.h"
#include "record/ZReplay.h"
#include "toolkit/ZCommandLine.h"
#include "toolkit/zktoolkit.h"

int zktoolkit::printLink(const ZCommandLine& options) {
    // Read once (a pipe too), up to one byte past the limit, then checked
    // line by line as a replay checks it.
    std::ifstream in(options.link, std::ios::binary);
    std::string text;
    if (in) {
        std::vector<char> chunk(1 << 16);
        while (text.size() <= ZLink::kMaxRecordingBytes &&
               in.read(chunk.data(), (std::streamsize)chunk.size()).gcount() > 0)
            text.append(chunk.data(), (size_t)in.gcount());
    }
    std::string error;
    if (text.size() > ZLink::kMaxRecordingBytes) {
        error = options.link + ": longer than the 16 MB a link's recording may be";
    } else if (!in && !in.eof()) {
        ZReplay check; // the reason, in the words a replay uses
        if (check.load(options.link, &error)) error = options.link + ": cannot be read";
    } else {
        std::istringstream copy(text);
        ZReplay check;
        check.read(copy, options.link, &error);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", programName(), error.c_str());
        return 1;
    }
    std::string base = options.base.empty() ? ZLink::kDefaultBase : options.base;
    std::printf("%s\n", ZLink::make(base, text).c_str());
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
