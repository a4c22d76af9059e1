/*
 * Reads the window's pixels into frames; a shared frame borrows its pixel buffer from a
 * mutex-guarded pool, and its deleter puts the buffer back once the last holder lets go.
 */
#include "output/ZFrame.h"

#include <mutex>
#include <utility>

#include "shell/pixels.h"
#include "shell/shell.h"

namespace {

// Pixel buffers of frames that are gone, kept for the next frames.
const size_t kKeptBuffers = 16;
std::mutex poolMutex;
std::vector<std::vector<uint8_t>> pool;

// Returns the buffer given back last, still at its old size, or an empty vector when none is kept.
std::vector<uint8_t> takeBuffer() {
    std::lock_guard<std::mutex> lock(poolMutex);
    if (pool.empty()) return {};
    std::vector<uint8_t> buffer = std::move(pool.back());
    pool.pop_back();
    return buffer;
}

void giveBack(ZFrame* frame) {
    {
        std::lock_guard<std::mutex> lock(poolMutex);
        // With 16 already kept, the buffer stays in the frame and is freed by the delete below,
        // outside the lock.
        if (pool.size() < kKeptBuffers) pool.push_back(std::move(frame->rgb));
    }
    delete frame;
}

// Reads the window into f, numbered `number`, reusing f's pixel buffer.
void readInto(ZFrame& f, int number) {
    f.number = number;
    f.width = zktoolkit::bufferWidth();
    f.height = zktoolkit::bufferHeight();
    zktoolkit::readWindowRGB(f.rgb);
}

} // namespace

ZFrame ZFrame::fromWindow(int number) {
    ZFrame f;
    readInto(f, number);
    return f;
}

std::shared_ptr<const ZFrame> ZFrame::sharedFromWindow(int number) {
    std::unique_ptr<ZFrame> f(new ZFrame);
    f->rgb = takeBuffer();
    readInto(*f, number);
    // The deleter runs on whichever thread drops the last reference.
    return std::shared_ptr<const ZFrame>(
        f.release(), [](const ZFrame* gone) { giveBack(const_cast<ZFrame*>(gone)); });
}
