#include "toolkit/replayframes.h"

#include <cstdio>
#include <memory>

#include "output/ZFrame.h"
#include "output/ZFrameWriter.h"
#include "draw/ZProgress.h"
#include "record/ZReplay.h"
#include "draw/files.h"
#include "draw/messages.h"
#include "shell/shell.h"
#include "shell/signals.h"

namespace zktoolkit {

namespace {

bool anyFailed(const std::vector<ZFrameSink*>& sinks) {
    for (ZFrameSink* sink : sinks)
        if (sink->failed()) return true;
    return false;
}

// Finishes every sink; the first failure's line, or "".
std::string finishAll(const std::vector<ZFrameSink*>& sinks, bool complete) {
    std::string first;
    for (ZFrameSink* sink : sinks) {
        std::string error;
        if (!sink->finish(complete, &error) && first.empty()) first = error;
    }
    return first;
}

} // namespace

int replayFrameCount(const ZReplay& replay) {
    if (replay.lastFrame() < 0) return 1;
    return replay.lastFrame() + (replay.endsAtEsc() ? 0 : 1);
}

int paintReplay(ZReplay& replay, const std::vector<ZFrameSink*>& sinks, int frames) {
    const int count = frames >= 0 ? frames : replayFrameCount(replay);
    ZProgress progress(count);
    setFrameStartHook([&replay] { replay.deliverUpTo(framesRun()); });
    int painted = 0;
    while (painted < count && !anyFailed(sinks) && !stopSignal() && replay.failure().empty()) {
        const int number = painted + 1;
        // No sinks, nothing to read back (painting alone, as a benchmark does).
        if (!sinks.empty())
            atFrameEnd([&sinks, &replay, number] {
                // A frame whose events could not all be read is not the recorded one.
                if (!replay.failure().empty()) return;
                std::shared_ptr<const ZFrame> frame = ZFrame::sharedFromWindow(number);
                for (ZFrameSink* sink : sinks)
                    sink->take(frame);
            });
        _execute_frame();
        painted++;
        progress.show(painted);
    }
    progress.finish();
    setFrameStartHook(nullptr);
    const bool complete =
        painted == count && !anyFailed(sinks) && !stopSignal() && replay.failure().empty();
    std::string error = finishAll(sinks, complete);
    if (error.empty()) error = replay.failure();
    // A stop asked for is no failure of the outputs (ffmpeg may have had the
    // same signal).
    if (stopSignal()) return 128 + stopSignal();
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", zktoolkit::programName(), oneLine(error).c_str());
        return 1;
    }
    return 0;
}

int writeReplayFrames(ZReplay& replay, const std::string& dir, int count) {
    ZFrameWriter writer(dir);
    std::string error;
    if (!writer.open(&error)) {
        std::fprintf(stderr, "%s: %s\n", zktoolkit::programName(), error.c_str());
        return 1;
    }
    return paintReplay(replay, {&writer}, count);
}

} // namespace zktoolkit
