/// \file
/// Keeping the heap's memory in the process across frames. Mesa's software
/// rasteriser allocates a frame's drawing in blocks of about 64 KB and frees
/// them when the frame is done; by default glibc then hands the top of the
/// heap back to the kernel, and the next frame asks for it again and takes
/// a page fault on every page. The shell's start and the offscreen context
/// raise glibc's thresholds once, so that the memory stays.
#pragma once

namespace zktoolkit {

/// \cond internal

/// Whether the environment sets glibc's heap thresholds itself:
/// MALLOC_TRIM_THRESHOLD_ or MALLOC_MMAP_THRESHOLD_ set, or either named in
/// GLIBC_TUNABLES (glibc.malloc.trim_threshold, glibc.malloc.mmap_threshold).
/// glibc takes those at start, and keepHeapAcrossFrames leaves them be.
bool environmentSetsHeapThresholds();

/// Raises glibc's trim threshold to 64 MB and fixes its mmap threshold at
/// 32 MB, unless the environment sets them (environmentSetsHeapThresholds):
/// MALLOC_TRIM_THRESHOLD_=131072, glibc's own default, turns the keeping
/// off, another value changes it. The first call decides; later calls do
/// nothing, so a program's own mallopt after the shell's start stays. True
/// when this call set the thresholds.
bool keepHeapAcrossFrames();

/// \endcond

} // namespace zktoolkit
