#include "tests/path/DeleteTracker.h"

#include <cstdlib>
#include <new>

#include "geom/ZPoint.h"

namespace {

// A fixed table: recording must not allocate.
const size_t kCapacity = 1 << 16;
const void* recorded[kCapacity];
size_t recordedCount = 0;
bool active = false;

void record(void* p, size_t size) {
    if (active && p && size == sizeof(ZPoint) && recordedCount < kCapacity)
        recorded[recordedCount++] = p;
}

} // namespace

DeleteTracker::DeleteTracker() {
    recordedCount = 0;
    active = true;
}

DeleteTracker::~DeleteTracker() {
    active = false;
}

bool DeleteTracker::deleted(const void* p) const {
    for (size_t i = 0; i < recordedCount; i++)
        if (recorded[i] == p) return true;
    return false;
}

size_t DeleteTracker::count() const {
    return recordedCount;
}

// Scalar new and delete go to malloc and free (also under the sanitizers,
// which then see matching pairs); sized deletes of a point are recorded.
void* operator new(size_t size) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t size) noexcept {
    record(p, size);
    std::free(p);
}
