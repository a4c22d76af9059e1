// Frame sinks for tests of offscreen rendering: one that keeps what it is
// given, and one that runs a step before handing each frame on (to change
// the world midway through a run).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "output/ZFrameSink.h"

// Keeps every frame (or only the last one).
class KeepingSink : public ZFrameSink {
  public:
    explicit KeepingSink(bool lastOnly = false) : lastOnly(lastOnly) {}
    void take(std::shared_ptr<const ZFrame> frame) override {
        if (lastOnly) frames.clear();
        frames.push_back(std::move(frame));
    }
    bool failed() const override { return false; }
    bool finish(bool, std::string*) override { return true; }

    std::vector<std::shared_ptr<const ZFrame>> frames;

  private:
    bool lastOnly;
};

// Calls before(frame number) and then hands the frame to the next sink.
class SteppingSink : public ZFrameSink {
  public:
    SteppingSink(ZFrameSink& next, std::function<void(int)> before)
        : next(next), before(std::move(before)) {}
    void take(std::shared_ptr<const ZFrame> frame) override {
        before(frame->number);
        taken++;
        next.take(std::move(frame));
    }
    bool failed() const override { return next.failed(); }
    bool finish(bool complete, std::string* error) override { return next.finish(complete, error); }

    int taken = 0;

  private:
    ZFrameSink& next;
    std::function<void(int)> before;
};
