/*
 * Turns frames into numbered PNG files. take puts each frame in a bounded queue, worker threads
 * pop, encode and write them, and with no workers take does the writing itself. The first failure
 * sets a flag that makes later frames be dropped, and finish joins the threads before it reports.
 * open makes the directory, so it belongs before the first frame.
 */
#include "output/ZFrameWriter.h"

#include <dirent.h>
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

// The queue holds two frames a worker, so 6 workers allow 12 waiting frames before take blocks.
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
    // EEXIST from mkdir also comes when the name is a plain file, so the type is checked apart.
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error) *error = "cannot write frames into " + dir + ": it is not a directory";
        return false;
    }
    return true;
}

int ZFrameWriter::defaultWorkers() {
    // The cores this process may run on (taskset narrows them), not all the
    // machine has.
    cpu_set_t set;
    // One core is left to the painter: 4 cores give 3 workers, 16 give 6, and 1 still gives 1, as
    // does a hardware_concurrency of 0 (unknown).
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

int ZFrameWriter::frameNumber(const std::string& name) {
    const size_t digits = name.size() > 4 ? name.size() - 4 : 0;
    // At most 9 digits, so stoi cannot overflow an int.
    if (digits < 6 || digits > 9 || name.compare(digits, 4, ".png") != 0 ||
        name.find_first_not_of("0123456789") != digits)
        return 0;
    const int n = std::stoi(name.substr(0, digits));
    // Spelling the number again rejects extra zeros: 0000012.png reads as 12, whose file is
    // 000012.png, so it gives 0.
    return n > 0 && framePath("", n) == "/" + name ? n : 0;
}

ZFrameWriter::Leftovers ZFrameWriter::framesAfter(const std::string& dir, int last) {
    Leftovers found;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return found;
    while (const struct dirent* entry = ::readdir(d)) {
        const int n = frameNumber(entry->d_name);
        if (n <= last) continue;
        // lowest starts at 0, which would win every min, so the first match sets it outright.
        found.lowest = found.count ? std::min(found.lowest, n) : n;
        found.highest = std::max(found.highest, n);
        found.count++;
    }
    ::closedir(d);
    return found;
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
        // After a failure the queue is still drained, or a take waiting in push would never wake.
        if (!hasFailed) write(*frame);
        // Lets go of the pixels before pop waits, so an idle worker holds no frame.
        frame.reset();
    }
}

void ZFrameWriter::write(const ZFrame& frame) {
    try {
        zktoolkit::replaceFile(framePath(dir, frame.number), zktoolkit::encodePng(frame));
    } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(failureMutex);
        // Workers fail in any order: if frame 7 fails and then frame 5, the message kept is frame
        // 5's.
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
    // The destructor calls this again after finish; with the list empty no thread is joined twice.
    threads.clear();
}

bool ZFrameWriter::finish(bool, std::string* error) {
    // Frames already taken are finished either way: each is a whole file.
    stopThreads();
    // The workers are joined by now, so failure is read without its mutex.
    if (!hasFailed) return true;
    if (error) *error = failure;
    return false;
}
