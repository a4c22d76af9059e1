// A program run as runProgram runs it, with its memory held to a bound: a
// program that allocates without end then fails (an allocation that fails,
// or the sanitizer ending it) instead of taking the machine's memory.
#pragma once

#include <cstdlib>
#include <string>

#include "tests/support/RunProgram.h"

// Outside the sanitizer build the bound is on the address space (ulimit -v),
// with malloc held to two arenas (each thread's arena would otherwise
// reserve 64 MiB of it). AddressSanitizer reserves terabytes of address
// space, so there the bound is its own on the resident size.
inline ProgramRun runProgramWithin(int megabytes, const std::string& program,
                                   const std::string& args, int timeLimitSeconds,
                                   const std::string& env) {
#if defined(__SANITIZE_ADDRESS__)
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string options = std::string(asan ? asan : "") + ":hard_rss_limit_mb=" +
                          std::to_string(megabytes);
    return runProgram(program, args, timeLimitSeconds, env + " ASAN_OPTIONS=" + options);
#else
    std::string limited = "sh -c 'ulimit -v " + std::to_string(megabytes * 1024) +
                          " && exec \"$0\" \"$@\"' " + program;
    return runProgram(limited, args, timeLimitSeconds, env + " MALLOC_ARENA_MAX=2");
#endif
}
