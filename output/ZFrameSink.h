/// \file
/// Where finished frames go when a painting is rendered offscreen: numbered
/// picture files (ZFrameWriter), a video (ZVideoWriter), or both at once.
#pragma once

#include <memory>
#include <string>

#include "output/ZFrame.h"

/// Where the frames of an offscreen painting go.
/// \ingroup recording
class ZFrameSink {
  public:
    virtual ~ZFrameSink() = default; ///< a sink is deleted through this base

    /// Takes the next frame; frames come in order. May wait while the sink
    /// is behind, so that only a few frames are held at any time.
    virtual void take(std::shared_ptr<const ZFrame> frame) = 0;
    /// True once the output has failed; the run should stop.
    virtual bool failed() const = 0;
    /// Waits for every frame taken. complete: the run painted every frame,
    /// so the output is finished; otherwise (stopped early) what cannot be
    /// whole is removed. False, with one line in *error, when it failed.
    virtual bool finish(bool complete, std::string* error) = 0;

    /// Lowers a thread (a thread id) or a child process 10 steps of nice
    /// below where it is, as the nice command does: a sink's encoding then
    /// waits for the painting, whose rasterizer threads hold up the whole
    /// frame when one of them is kept from its core.
    static void runBelowPainting(int id);
};
