// map, clamp, lerp and the easing curves.
#include <gtest/gtest.h>

#include <cmath>

#include "geom/easing.h"
#include "geom/maths.h"

namespace {

using namespace zktoolkit;

TEST(Maths, MapClampAndLerp) {
    struct Case {
        float v, inLo, inHi, outLo, outHi, mapped;
    } maps[] = {
        {5, 0, 10, 0, 100, 50}, {15, 0, 10, 0, 100, 150},   // unclamped
        {-1, 0, 1, 10, 20, 0},  {0.25f, 0, 1, 1, 0, 0.75f}, // a falling range
        {3, 4, 4, 7, 9, 7},                                 // an empty range: its start, not NaN
        {10, 10, 0, 0, 1, 0},
    };
    // Either range may run backwards: 0.25 of the way from 1 to 0 is 0.75, and 10 in [10, 0] is
    // the start of the input, so it maps to 0.
    for (const Case& c : maps)
        EXPECT_FLOAT_EQ(map(c.v, c.inLo, c.inHi, c.outLo, c.outHi), c.mapped)
            << c.v << " from [" << c.inLo << ", " << c.inHi << "]";

    EXPECT_EQ(clamp(-1, 0, 1), 0);
    EXPECT_EQ(clamp(2, 0, 1), 1);
    EXPECT_EQ(clamp(0.5f, 0, 1), 0.5f);
    // The result is as if 0.5 were raised to 3 and then cut to 1; the other order would give 3.
    EXPECT_EQ(clamp(0.5f, 3, 1), 1); // lo above hi: hi
    EXPECT_TRUE(std::isnan(clamp(NAN, 0, 1)));

    // The ends exactly, for values where a + (b - a) * t misses b.
    EXPECT_EQ(lerp(0.1f, 0.7f, 1), 0.7f);
    // In single precision 1 - 1e8 rounds to -1e8, so the plain formula would give 0 here instead
    // of 1.
    EXPECT_EQ(lerp(1e8f, 1, 1), 1);
    EXPECT_EQ(lerp(0.1f, 0.7f, 0), 0.1f);
    EXPECT_FLOAT_EQ(lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(lerp(2, 4, 2), 6); // unclamped

    // Alpha is blended like the other channels: from 1 to 0, a quarter of the way is 0.75.
    ZColor c = lerp(ZColor(0, 1, 0.5f, 1), ZColor(1, 0, 0.5f, 0), 0.25f);
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_FLOAT_EQ(c.g, 0.75f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
}

struct Curve {
    // Also chooses the checks: a name containing "InOut" gets the midpoint and symmetry tests.
    const char* name;
    float (*f)(float);
    float quarter; // the progress at t = 0.25
    bool overshoots;
};

// The quadratic and cubic InOut values are the In curve at twice the time, halved: 0.5 * 0.5 / 2 =
// 0.125 for easeInOutQuad.
const Curve kCurves[] = {
    {"easeInQuad", easeInQuad, 0.0625f, false},
    {"easeOutQuad", easeOutQuad, 0.4375f, false},
    {"easeInOutQuad", easeInOutQuad, 0.125f, false},
    {"easeInCubic", easeInCubic, 0.015625f, false},
    {"easeOutCubic", easeOutCubic, 0.578125f, false},
    {"easeInOutCubic", easeInOutCubic, 0.0625f, false},
    {"easeInSine", easeInSine, 0.07612047f, false},
    {"easeOutSine", easeOutSine, 0.38268343f, false},
    {"easeInOutSine", easeInOutSine, 0.14644661f, false},
    {"easeInExpo", easeInExpo, 0.0055242717f, false},   // 2^-7.5
    {"easeOutExpo", easeOutExpo, 0.8232233f, false},    // 1 - 2^-2.5
    {"easeInOutExpo", easeInOutExpo, 0.015625f, false}, // 2^-5 / 2
    {"easeInElastic", easeInElastic, -0.0055242717f, true},
    {"easeOutElastic", easeOutElastic, 0.91161165f, true},
    {"easeInOutElastic", easeInOutElastic, 0.0119694f, true},
    {"easeInBack", easeInBack, -0.06413656f, true},
    {"easeOutBack", easeOutBack, 0.81740969f, true},
    {"easeInOutBack", easeInOutBack, -0.09968184f, true},
};

TEST(Easing, EndsMidpointsAndShapes) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        // Exactly 0 and 1 at the ends, and clamped past them.
        EXPECT_EQ(c.f(0), 0);
        EXPECT_EQ(c.f(1), 1);
        EXPECT_EQ(c.f(-3), 0);
        EXPECT_EQ(c.f(7), 1);
        // NaN counts as the start, so a bad time does not spread into the progress.
        EXPECT_EQ(c.f(NAN), 0);
        EXPECT_NEAR(c.f(0.25f), c.quarter, 2e-6);
        if (std::string(c.name).find("InOut") != std::string::npos) {
            EXPECT_NEAR(c.f(0.5f), 0.5f, 1e-6);
            // Symmetric about the middle.
            EXPECT_NEAR(c.f(0.25f) + c.f(0.75f), 1, 1e-5);
        }
        // No jump near the ends, and only the overshooting curves leave [0, 1].
        EXPECT_NEAR(c.f(1e-4f), 0, 5e-3);
        // The margin leaves room for exponential curves, whose formula does not quite reach the
        // end: 2^(10t - 10) is still about 0.001 at t = 0.0001.
        EXPECT_NEAR(c.f(1 - 1e-4f), 1, 5e-3);
        bool left = false;
        for (int i = 0; i <= 1000; i++) {
            float p = c.f(i / 1000.0f);
            // Once set, the flag stays set. The small margin keeps rounding at the ends from
            // counting as an overshoot.
            left = left || p < -1e-6f || p > 1 + 1e-6f;
        }
        // Compared both ways, so a curve marked as overshooting fails too if it stays within [0,
        // 1].
        EXPECT_EQ(left, c.overshoots);
    }
}

} // namespace
