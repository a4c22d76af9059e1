#include "toolkit/renderoutputs.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ZCommandLine.h"
#include "output/ZFrameWriter.h"
#include "output/ZVideoWriter.h"
#include "draw/messages.h"
#include "toolkit/replayframes.h"

namespace zktoolkit {

int checkVideoOutput(const ZCommandLine& options) {
    if (options.video.empty()) return 0;
    std::string error;
    ZVideoWriter::Format format;
    if (!ZVideoWriter::formatOf(options.video, &format, &error)) {
        std::fprintf(stderr, "%s: %s\n", zktoolkit::programName(), error.c_str());
        return 2;
    }
    if (ZVideoWriter::findFfmpeg().empty()) {
        std::fprintf(stderr, "%s: %s\n", zktoolkit::programName(), ZVideoWriter::missingFfmpeg());
        return 1;
    }
    struct stat st;
    if (!options.force && ::lstat(options.video.c_str(), &st) == 0) {
        std::fprintf(stderr, "%s: %s exists; --force replaces it\n", zktoolkit::programName(),
                     options.video.c_str());
        return 1;
    }
    return 0;
}

int paintOutputs(const ZCommandLine& options, ZReplay& replay, int w, int h, int count) {
    std::vector<ZFrameSink*> sinks;
    std::unique_ptr<ZFrameWriter> frames;
    std::unique_ptr<ZVideoWriter> video;
    std::string error;
    if (!options.frames.empty()) {
        frames.reset(new ZFrameWriter(options.frames));
        if (!frames->open(&error)) {
            std::fprintf(stderr, "%s: %s\n", zktoolkit::programName(), error.c_str());
            return 1;
        }
        sinks.push_back(frames.get());
    }
    if (!options.video.empty()) {
        video.reset(new ZVideoWriter(options.video, options.fps, options.force));
        if (!video->start(w, h, &error)) {
            std::fprintf(stderr, "%s: %s\n", zktoolkit::programName(), error.c_str());
            return 1;
        }
        sinks.push_back(video.get());
    }
    return paintReplay(replay, sinks, count);
}

} // namespace zktoolkit
