// Saves pictures (the s and F12 keys) on a thread of its own, so that
// encoding and writing a picture never holds up painting. Pictures are
// written in the order asked; each path goes to standard output, a failure
// to one line on standard error.
#pragma once

#include <condition_variable>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>

#include "output/ZBoundedQueue.h"
#include "output/ZFrame.h"

class ZPictureSaver {
  public:
    ZPictureSaver();
    // Finishes every picture asked for, then stops the thread.
    ~ZPictureSaver();
    ZPictureSaver(const ZPictureSaver&) = delete;
    ZPictureSaver& operator=(const ZPictureSaver&) = delete;

    // Saves frame into dir under a name made from `when` (savePicture's
    // rule: a new file, never one replaced). Waits only when many pictures
    // are still being written.
    void save(ZFrame frame, const std::string& dir, std::time_t when);
    // Waits until every picture asked for so far is written or has failed.
    void finish();

  private:
    struct Job {
        ZFrame frame;
        std::string dir;
        std::time_t when = 0;
    };
    ZBoundedQueue<Job> queue;
    std::mutex m;
    std::condition_variable done;
    int pending = 0; // asked for and not yet written
    std::thread worker;

    void work();
};

namespace zktoolkit {
// The program's one picture saver.
ZPictureSaver& saver();
} // namespace zktoolkit
