#include "output/ZFrameWriter.h"

#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "output/filewrite.h"
#include "output/pngencode.h"

namespace {
const int kMaxWorkers = 6;
} // namespace

ZFrameWriter::ZFrameWriter(const std::string& dir, int workers)
    : dir(dir), queue((size_t)std::max(2, 2 * workers)) {
    for (int i = 0; i < workers; i++)
        threads.emplace_back([this] { work(); });
}

ZFrameWriter::~ZFrameWriter() {
    stopThreads();
}

bool ZFrameWriter::open(std::string* error) {
    if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
        if (error) *error = "cannot make the directory " + dir + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

int ZFrameWriter::defaultWorkers() {
    // The cores this process may run on (taskset narrows them), not all the
    // machine has.
    cpu_set_t set;
    int n = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set)
                                                        : (int)std::thread::hardware_concurrency();
    // A frame takes a few times longer to encode than to paint; more
    // workers than that only take cores from the painter's rasterizer.
    return std::max(1, std::min(n - 1, kMaxWorkers));
}

std::string ZFrameWriter::framePath(const std::string& dir, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "/%06d.png", n);
    return dir + name;
}

void ZFrameWriter::take(std::shared_ptr<const ZFrame> frame) {
    if (hasFailed) return;
    if (threads.empty())
        write(*frame);
    else
        queue.push(std::move(frame));
}

void ZFrameWriter::work() {
    runBelowPainting((int)syscall(SYS_gettid));
    std::shared_ptr<const ZFrame> frame;
    while (queue.pop(&frame)) {
        if (!hasFailed) write(*frame);
        frame.reset();
    }
}

void ZFrameWriter::write(const ZFrame& frame) {
    try {
        zktoolkit::replaceFile(framePath(dir, frame.number), zktoolkit::encodePng(frame));
    } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(failureMutex);
        if (frame.number < failedFrame) {
            failedFrame = frame.number;
            failure = e.what();
        }
        hasFailed = true;
    }
}

void ZFrameWriter::stopThreads() {
    queue.close();
    for (std::thread& t : threads)
        t.join();
    threads.clear();
}

bool ZFrameWriter::finish(bool, std::string* error) {
    // Frames already taken are finished either way: each is a whole file.
    stopThreads();
    if (!hasFailed) return true;
    if (error) *error = failure;
    return false;
}
