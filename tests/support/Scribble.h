// A reproducible scribble: points thrown anywhere in a square by a seeded
// generator, so that the line through them crosses itself about as often as
// its points squared over nine (a 3,000-point one a million times).
#pragma once

#include <random>
#include <vector>

#include "geom/ZPoint.h"

inline std::vector<ZPoint> seededScribble(int points, unsigned seed = 7, float side = 400) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> across(0, side);
    std::vector<ZPoint> line;
    for (int i = 0; i < points; i++) {
        float x = across(random);
        line.push_back(ZPoint(x, across(random)));
    }
    return line;
}
