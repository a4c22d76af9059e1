// Numbered PNG files of the frames of a run (DIR/000001.png, ...), encoded
// and written by worker threads while the next frame paints. Each file is
// written beside its name and renamed into place, so it is whole or absent.
#pragma once

#include <atomic>
#include <climits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "output/ZBoundedQueue.h"
#include "output/ZFrameSink.h"

class ZFrameWriter : public ZFrameSink {
  public:
    // Writes into dir with `workers` threads; 0 writes on the caller's
    // thread, in take().
    ZFrameWriter(const std::string& dir, int workers = defaultWorkers());
    ~ZFrameWriter() override;
    ZFrameWriter(const ZFrameWriter&) = delete;
    ZFrameWriter& operator=(const ZFrameWriter&) = delete;

    // Makes the directory if missing. False, with one line in *error, when
    // it cannot be made or the name is taken by something else.
    bool open(std::string* error);

    void take(std::shared_ptr<const ZFrame> frame) override;
    bool failed() const override { return hasFailed; }
    bool finish(bool complete, std::string* error) override;

    // A thread for each core this process may use but the painter's, at
    // least one and at most six.
    static int defaultWorkers();
    // The file of frame number n in dir: dir/%06d.png.
    static std::string framePath(const std::string& dir, int n);
    // The number of the frame a file name (no directory) is written for, as
    // framePath spells it; 0 for any other name.
    static int frameNumber(const std::string& name);

    // The frame files in dir numbered above last (left by an earlier,
    // longer painting): how many, with the lowest and highest numbers.
    struct Leftovers {
        int count = 0, lowest = 0, highest = 0;
    };
    static Leftovers framesAfter(const std::string& dir, int last);

  private:
    std::string dir;
    ZBoundedQueue<std::shared_ptr<const ZFrame>> queue;
    std::vector<std::thread> threads;
    std::atomic<bool> hasFailed{false};
    std::mutex failureMutex;
    int failedFrame = INT_MAX; // the earliest frame that could not be written
    std::string failure;

    void work();
    void write(const ZFrame& frame);
    void stopThreads();
};
