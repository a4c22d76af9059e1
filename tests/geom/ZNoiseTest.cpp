// Gradient noise: its range, its determinism for a seed, its smoothness
// (across lattice cells too) and its independence of rand().
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "geom/ZNoise.h"

namespace {

// The noise of each dimension as a function of a point (the unused
// coordinates ignored), so one test walks all three.
struct Dimension {
    const char* name;
    std::function<float(const ZNoise&, float, float, float)> at;
};

const Dimension kDimensions[] = {
    {"1-D", [](const ZNoise& n, float x, float, float) { return n.at(x); }},
    {"2-D", [](const ZNoise& n, float x, float y, float) { return n.at(x, y); }},
    {"3-D", [](const ZNoise& n, float x, float y, float z) { return n.at(x, y, z); }},
};

// Positions spread over many lattice cells, negative ones too.
std::vector<float> samples(int n, float spread) {
    std::vector<float> out;
    unsigned s = 12345;
    for (int i = 0; i < n; i++) {
        s = s * 1664525u + 1013904223u;
        out.push_back(((float)(s >> 8) / 16777216.0f - 0.5f) * spread);
    }
    return out;
}

TEST(ZNoise, StaysInItsRangeAndUsesIt) {
    ZNoise noise(7);
    std::vector<float> p = samples(3 * 20000, 600);
    for (const Dimension& d : kDimensions) {
        SCOPED_TRACE(d.name);
        float lo = 1, hi = -1;
        for (size_t i = 0; i + 2 < p.size(); i += 3) {
            float v = d.at(noise, p[i], p[i + 1], p[i + 2]);
            ASSERT_GE(v, -1) << p[i] << ", " << p[i + 1] << ", " << p[i + 2];
            ASSERT_LE(v, 1) << p[i] << ", " << p[i + 1] << ", " << p[i + 2];
            lo = std::fmin(lo, v);
            hi = std::fmax(hi, v);
        }
        EXPECT_LT(lo, -0.6f);
        EXPECT_GT(hi, 0.6f);
        // Zero on the lattice, as gradient noise is.
        EXPECT_EQ(d.at(noise, 3, -4, 5), 0);
        // Defined for positions without a value.
        EXPECT_FALSE(std::isnan(d.at(noise, NAN, INFINITY, -INFINITY)));
    }
}

TEST(ZNoise, TheSameForASeedAndDifferentForAnother) {
    ZNoise a(42), b(42), c(43);
    std::vector<float> p = samples(300, 50);
    for (const Dimension& d : kDimensions) {
        SCOPED_TRACE(d.name);
        int differ = 0;
        for (size_t i = 0; i + 2 < p.size(); i += 3) {
            ASSERT_EQ(d.at(a, p[i], p[i + 1], p[i + 2]), d.at(b, p[i], p[i + 1], p[i + 2]));
            differ += d.at(a, p[i], p[i + 1], p[i + 2]) != d.at(c, p[i], p[i + 1], p[i + 2]);
        }
        EXPECT_GT(differ, 90);
    }

    // The toolkit's own noise starts from seed 0 and starts again on a seed.
    EXPECT_EQ(zktoolkit::noise(1.3f, 2.7f), ZNoise(0).at(1.3f, 2.7f));
    zktoolkit::noiseSeed(42);
    EXPECT_EQ(zktoolkit::noise(0.4f), a.at(0.4f));
    EXPECT_EQ(zktoolkit::noise(1.3f, 2.7f), a.at(1.3f, 2.7f));
    EXPECT_EQ(zktoolkit::noise(1.3f, 2.7f, -0.2f), a.at(1.3f, 2.7f, -0.2f));
    zktoolkit::noiseSeed(0);

    // Neither seeding nor sampling draws from rand(): the painter's
    // pictures depend on its sequence.
    srand(5);
    int expected = rand();
    srand(5);
    ZNoise fresh(99);
    zktoolkit::noiseSeed(3);
    (void)fresh.at(0.5f, 0.5f, 0.5f);
    zktoolkit::noiseSeed(0);
    EXPECT_EQ(rand(), expected);
}

TEST(ZNoise, ChangesLittleForASmallStepAcrossCellEdgesToo) {
    ZNoise noise(3);
    const float h = 1e-3f;
    std::vector<float> p = samples(3 * 2000, 80);
    // Lattice edges, where a wrong neighbour would show as a jump.
    for (float edge : {0.0f, 1.0f, -1.0f, 17.0f, 255.0f, 256.0f, -256.0f})
        p.insert(p.end(), {edge - h / 2, edge - h / 2, edge - h / 2});
    for (const Dimension& d : kDimensions) {
        SCOPED_TRACE(d.name);
        float worst = 0;
        for (size_t i = 0; i + 2 < p.size(); i += 3) {
            float x = p[i], y = p[i + 1], z = p[i + 2];
            float v = d.at(noise, x, y, z);
            for (float step :
                 {d.at(noise, x + h, y, z), d.at(noise, x, y + h, z), d.at(noise, x, y, z + h)})
                worst = std::fmax(worst, std::fabs(step - v));
        }
        EXPECT_LT(worst, 8 * h); // the slope stays below about 8
        EXPECT_GT(worst, 0);
    }
}

} // namespace
