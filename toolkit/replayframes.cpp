#include "toolkit/replayframes.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "toolkit/ZReplay.h"
#include "toolkit/files.h"
#include "toolkit/pictures.h"
#include "toolkit/pixels.h"
#include "toolkit/shell.h"

namespace zktoolkit {

int replayFrameCount(const ZReplay& replay) {
    if (replay.lastFrame() < 0) return 1;
    return replay.lastFrame() + (replay.endsAtEsc() ? 0 : 1);
}

int writeReplayFrames(ZReplay& replay, const std::string& dir, int frames) {
    if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "vux: cannot make the directory %s: %s\n", dir.c_str(),
                     std::strerror(errno));
        return 1;
    }
    const int count = frames >= 0 ? frames : replayFrameCount(replay);
    std::string failure;
    setFrameStartHook([&replay] { replay.deliverUpTo(framesRun()); });
    for (int k = 0; k < count && failure.empty() && replay.failure().empty(); k++) {
        atFrameEnd([&failure, &dir, &replay, k] {
            // A frame whose events could not all be read is not the recorded one.
            if (!replay.failure().empty()) return;
            char name[32];
            std::snprintf(name, sizeof name, "/%06d.png", k + 1);
            try {
                std::unique_ptr<Magick::Image> image(getPixels());
                writePng(*image, dir + name);
            } catch (const std::exception& e) {
                failure = e.what();
            }
        });
        _execute_frame();
        std::fprintf(stderr, "\rvux: frame %d of %d", k + 1, count);
    }
    std::fprintf(stderr, "\n");
    setFrameStartHook(nullptr);
    if (failure.empty()) failure = replay.failure();
    if (!failure.empty()) {
        std::fprintf(stderr, "vux: %s\n", oneLine(failure).c_str());
        return 1;
    }
    return 0;
}

} // namespace zktoolkit
