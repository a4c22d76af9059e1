#include "shell/heap.h"

#include <cstdlib>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace zktoolkit {

namespace {

// Blocks up to this size come from the heap, not from a mapping of their
// own: a frame read back (1440x900x4 is 5 MB) is then reused instead of
// mapped and faulted in afresh each time. 32 MB is the most glibc accepts
// on 64-bit systems and the ceiling its own sliding threshold reaches; that
// sliding stops once the trim threshold is set, so it is fixed here.
const int kMmapThreshold = 32 << 20;
// Free memory at the top of the heap is given back only beyond this: twice
// the mmap threshold, as glibc's sliding rule keeps them. A frame of the
// text benchmark frees more than 8 MB at its end, so less is not enough.
const int kTrimThreshold = 64 << 20;

} // namespace

bool environmentSetsHeapThresholds() {
    if (std::getenv("MALLOC_TRIM_THRESHOLD_") || std::getenv("MALLOC_MMAP_THRESHOLD_"))
        return true;
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    return tunables && (std::strstr(tunables, "glibc.malloc.trim_threshold") ||
                        std::strstr(tunables, "glibc.malloc.mmap_threshold"));
}

bool keepHeapAcrossFrames() {
    static bool decided = false;
    if (decided) return false;
    decided = true;
    if (environmentSetsHeapThresholds()) return false;
#ifdef __GLIBC__
    return mallopt(M_MMAP_THRESHOLD, kMmapThreshold) == 1 &&
           mallopt(M_TRIM_THRESHOLD, kTrimThreshold) == 1;
#else
    return false;
#endif
}

} // namespace zktoolkit
