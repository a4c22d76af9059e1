/*
 * Hands pictures through a bounded queue to one worker thread, with a count of unfinished ones
 * that save raises, the worker lowers and finish waits on.
 */
#include "output/ZPictureSaver.h"

#include <cstdio>
#include <exception>

#include "output/pictures.h"

namespace {
// Pictures waiting to be written before a save waits (a burst of presses in
// successive frames: at 1440x900 about 4 MB each).
const size_t kWaiting = 16;
} // namespace

ZPictureSaver::ZPictureSaver() : queue(kWaiting), worker([this] { work(); }) {}

ZPictureSaver::~ZPictureSaver() {
    queue.close();
    worker.join();
}

void ZPictureSaver::save(ZFrame frame, const std::string& dir, std::time_t when) {
    {
        // Counted before the push, so the worker cannot lower the count first. The lock is dropped
        // before push may wait, because the worker needs it to finish a picture.
        std::lock_guard<std::mutex> lock(m);
        pending++;
    }
    if (!queue.push(Job{std::move(frame), dir, when})) {
        std::lock_guard<std::mutex> lock(m);
        pending--;
    }
}

void ZPictureSaver::finish() {
    std::unique_lock<std::mutex> lock(m);
    done.wait(lock, [this] { return pending == 0; });
}

void ZPictureSaver::work() {
    Job job;
    while (queue.pop(&job)) {
        try {
            std::string path = zktoolkit::savePicture(job.frame, job.dir, job.when);
            std::printf("%s\n", path.c_str());
            std::fflush(stdout);
        } catch (const std::exception& e) {
            zktoolkit::reportFailedSave(e.what());
        }
        // Frees the pixels before the picture counts as done and pop waits again.
        job = Job();
        std::lock_guard<std::mutex> lock(m);
        pending--;
        done.notify_all();
    }
}

namespace zktoolkit {
ZPictureSaver& saver() {
    static ZPictureSaver one;
    return one;
}
} // namespace zktoolkit
