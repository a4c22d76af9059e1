/*
 * Turns --frames and --video into sinks for one run of the replay, after checks that refuse a bad
 * video request before any painting. The checks touch no file and hand back 0 or an exit status,
 * with the reason already printed. Painting then opens each requested output, collects them in one
 * list and passes that to paintReplay, so both outputs get the same frames.
 */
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
    // lstat looks at the name itself, so a link whose target is gone still counts as taken.
    if (!options.force && ::lstat(options.video.c_str(), &st) == 0) {
        std::fprintf(stderr, "%s: %s exists; --force replaces it\n", zktoolkit::programName(),
                     options.video.c_str());
        return 1;
    }
    // --force replaces a file (or a link to one), never a directory or a
    // device, and says so before painting rather than when the video is done.
    if (::lstat(options.video.c_str(), &st) == 0 &&
        (::stat(options.video.c_str(), &st) != 0 || !S_ISREG(st.st_mode))) {
        std::fprintf(stderr, "%s: cannot replace %s: it is %s\n", zktoolkit::programName(),
                     options.video.c_str(),
                     S_ISDIR(st.st_mode) ? "a directory" : "not a regular file");
        return 1;
    }
    // A lowered rate is only a warning, and the status stays 0.
    const int fps = ZVideoWriter::writtenFps(format, options.fps);
    if (fps != options.fps)
        std::fprintf(stderr,
                     "%s: a GIF plays at most %d frames a second: %s gets %d, frames dropped "
                     "evenly\n",
                     zktoolkit::programName(), ZVideoWriter::kMaxGifFps, options.video.c_str(),
                     fps);
    return 0;
}

int checkVideoSize(const ZCommandLine& options, int w, int h) {
    ZVideoWriter::Format format;
    std::string error;
    // An unknown suffix passes here because checkVideoOutput, which renderFrames calls next,
    // reports it with status 2.
    if (options.video.empty() || !ZVideoWriter::formatOf(options.video, &format, &error)) return 0;
    std::string refused = ZVideoWriter::sizeRefused(format, w, h);
    if (refused.empty()) return 0;
    std::fprintf(stderr, "%s: --video %s: %s\n", zktoolkit::programName(), options.video.c_str(),
                 refused.c_str());
    return options.width ? 2 : 1;
}

namespace {

// Frame files in the directory past the ones this run writes would mix
// another painting's end into this one: one line says so (they are kept).
void warnOfLeftoverFrames(const std::string& dir, int count) {
    // With count 100 and files 000101.png to 000120.png present, the line names 20 files and that
    // range.
    ZFrameWriter::Leftovers old = ZFrameWriter::framesAfter(dir, count);
    if (old.count == 0) return;
    std::fprintf(stderr,
                 "%s: %s already holds %d frame file%s past the %d of this painting "
                 "(%06d.png to %06d.png); they are left as they are\n",
                 zktoolkit::programName(), dir.c_str(), old.count, old.count == 1 ? "" : "s", count,
                 old.lowest, old.highest);
}

} // namespace

int paintOutputs(const ZCommandLine& options, ZReplay& replay, int w, int h, int count) {
    // The list borrows its pointers; the two unique_ptrs own the writers and keep them alive until
    // paintReplay has finished every sink.
    std::vector<ZFrameSink*> sinks;
    std::unique_ptr<ZFrameWriter> frames;
    std::unique_ptr<ZVideoWriter> video;
    std::string error;
    // A negative count means the replay's own length: a last event in frame 9 gives 10 frames, or
    // 9 if it is the closing Esc.
    const int frameCount = count >= 0 ? count : replayFrameCount(replay);
    if (frameCount == 0) {
        // A recording whose Esc comes before its first frame: an empty
        // video or directory would pass for a painting.
        std::fprintf(stderr, "%s: %s paints no frame (it ends with Esc at once); nothing written\n",
                     zktoolkit::programName(), options.replay.c_str());
        return 1;
    }
    if (!options.frames.empty()) {
        frames.reset(new ZFrameWriter(options.frames));
        if (!frames->open(&error)) {
            std::fprintf(stderr, "%s: %s\n", zktoolkit::programName(), error.c_str());
            return 1;
        }
        // Takes frameCount, since count may be -1.
        warnOfLeftoverFrames(options.frames, frameCount);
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
    // A negative count can go on as it is: paintReplay resolves it by the same rule as frameCount.
    return paintReplay(replay, sinks, count);
}

} // namespace zktoolkit
