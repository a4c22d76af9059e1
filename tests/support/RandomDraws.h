// The values the shared generator will hand out: tests re-seed it, read
// what is coming, and re-seed again so the code under test draws the same.
#pragma once

#include <cstdlib>
#include <vector>

#include "draw/utils.h"

// The first n values of randomFloat() after srand(seed); leaves the
// generator re-seeded with seed.
inline std::vector<float> draws(unsigned seed, int n) {
    srand(seed);
    std::vector<float> out;
    for (int i = 0; i < n; i++)
        out.push_back(randomFloat());
    srand(seed);
    return out;
}
