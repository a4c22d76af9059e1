// The heap keeps what a frame frees once keepHeapAcrossFrames has run,
// unless the environment sets glibc's thresholds or the program changed
// them after the first call. Each case runs in a fresh process (glibc reads
// the environment at start, and the setting is made once per process).
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "shell/heap.h"
#include "tests/support/ScopedEnv.h"

namespace {

// 48 blocks of 1 MB written and freed again, like a frame's drawing: exits
// with 0 when the heap still holds them as free memory afterwards, else 1.
[[noreturn]] void exitWithFreedMemoryKept() {
    const size_t block = 1 << 20;
    std::vector<void*> blocks;
    for (int i = 0; i < 48; i++) {
        blocks.push_back(std::malloc(block));
        std::memset(blocks.back(), 1, block);
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
    std::exit(mallinfo2().fordblks >= 48 * block ? 0 : 1);
}

struct HeapCase {
    const char* what;
    const char* name; // an environment variable set for the process, or null
    const char* value;
    std::function<void()> steps;
    bool kept;
};

TEST(KeepHeapAcrossFrames, KeepsFreedMemoryUnlessTurnedOff) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator is not glibc's";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto keep = [] { zktoolkit::keepHeapAcrossFrames(); };
    const std::vector<HeapCase> cases = {
        {"glibc's own thresholds", nullptr, nullptr, [] {}, false},
        {"the toolkit's thresholds", nullptr, nullptr, keep, true},
        {"a trim threshold in the environment", "MALLOC_TRIM_THRESHOLD_", "131072", keep, false},
        {"an mmap threshold in the environment", "MALLOC_MMAP_THRESHOLD_", "131072", keep, false},
        {"a trim threshold in the tunables", "GLIBC_TUNABLES",
         "glibc.malloc.perturb=0:glibc.malloc.trim_threshold=131072", keep, false},
        {"other tunables only", "GLIBC_TUNABLES", "glibc.malloc.perturb=0", keep, true},
        {"the program's own threshold after the first call", nullptr, nullptr,
         [] {
             zktoolkit::keepHeapAcrossFrames();
             mallopt(M_TRIM_THRESHOLD, 128 << 10);
             zktoolkit::keepHeapAcrossFrames();
         },
         false},
    };
    for (const HeapCase& c : cases) {
        ScopedEnv env;
        for (const char* name : {"MALLOC_TRIM_THRESHOLD_", "MALLOC_MMAP_THRESHOLD_", "GLIBC_TUNABLES"})
            env.unset(name);
        if (c.name) env.set(c.name, c.value);
        EXPECT_EXIT(
            {
                c.steps();
                exitWithFreedMemoryKept();
            },
            ::testing::ExitedWithCode(c.kept ? 0 : 1), "")
            << c.what;
    }
}

} // namespace
