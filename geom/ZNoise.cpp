// Perlin's gradient noise with his quintic fade. Gradients have unit length,
// so the n-dimensional noise stays within sqrt(n) / 2 of 0; it is scaled by
// the inverse of that bound to fill [-1, 1].
#include "geom/ZNoise.h"

#include <cmath>

namespace {

// splitmix64: a well-mixed 64-bit sequence from any seed, for the shuffle.
uint64_t nextMix(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double fade(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double mix(double a, double b, double t) {
    return a + t * (b - a);
}

// The lattice cell of v (wrapped to 0..255) and the offset inside it.
int cell(double v, double& offset) {
    if (!std::isfinite(v)) v = 0; // NaN and infinities: somewhere defined
    double f = std::floor(v);
    offset = v - f;
    return (int)(f - 256.0 * std::floor(f / 256.0)) & 255;
}

double grad1(int h, double x) {
    // 16 slopes spread over [-1, 1].
    return (((h & 15) + 0.5) / 8.0 - 1.0) * x;
}

double grad2(int h, double x, double y) {
    // Eight unit directions, 45 degrees apart.
    static const double d[8][2] = {{1, 0},  {0.70710678118654752, 0.70710678118654752},
                                   {0, 1},  {-0.70710678118654752, 0.70710678118654752},
                                   {-1, 0}, {-0.70710678118654752, -0.70710678118654752},
                                   {0, -1}, {0.70710678118654752, -0.70710678118654752}};
    const double* g = d[h & 7];
    return g[0] * x + g[1] * y;
}

double grad3(int h, double x, double y, double z) {
    // The twelve cube edge directions (length sqrt 2), four of them twice.
    static const signed char d[16][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                         {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                         {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1},
                                         {1, 1, 0}, {0, -1, 1}, {-1, 1, 0}, {0, -1, -1}};
    const signed char* g = d[h & 15];
    return (g[0] * x + g[1] * y + g[2] * z) * 0.70710678118654752;
}

float bounded(double v, double bound) {
    double s = v / bound;
    return (float)(s < -1 ? -1 : (s > 1 ? 1 : s)); // rounding may pass the bound
}

} // namespace

ZNoise::ZNoise(uint32_t seed) {
    for (int i = 0; i < 256; i++)
        perm[i] = (uint8_t)i;
    uint64_t state = seed;
    for (int i = 255; i > 0; i--) { // Fisher-Yates
        int j = (int)(nextMix(state) % (uint64_t)(i + 1));
        uint8_t t = perm[i];
        perm[i] = perm[j];
        perm[j] = t;
    }
    for (int i = 0; i < 256; i++)
        perm[256 + i] = perm[i];
}

float ZNoise::at(float x) const {
    double fx;
    int X = cell(x, fx);
    double v = mix(grad1(perm[X], fx), grad1(perm[X + 1], fx - 1), fade(fx));
    return bounded(v, 0.5);
}

float ZNoise::at(float x, float y) const {
    double fx, fy;
    int X = cell(x, fx), Y = cell(y, fy);
    int a = perm[X] + Y, b = perm[X + 1] + Y;
    double u = fade(fx), v = fade(fy);
    double bottom = mix(grad2(perm[a], fx, fy), grad2(perm[b], fx - 1, fy), u);
    double top = mix(grad2(perm[a + 1], fx, fy - 1), grad2(perm[b + 1], fx - 1, fy - 1), u);
    return bounded(mix(bottom, top, v), 0.70710678118654752);
}

float ZNoise::at(float x, float y, float z) const {
    double fx, fy, fz;
    int X = cell(x, fx), Y = cell(y, fy), Z = cell(z, fz);
    int a = perm[X] + Y, aa = perm[a] + Z, ab = perm[a + 1] + Z;
    int b = perm[X + 1] + Y, ba = perm[b] + Z, bb = perm[b + 1] + Z;
    double u = fade(fx), v = fade(fy), w = fade(fz);
    double near =
        mix(mix(grad3(perm[aa], fx, fy, fz), grad3(perm[ba], fx - 1, fy, fz), u),
            mix(grad3(perm[ab], fx, fy - 1, fz), grad3(perm[bb], fx - 1, fy - 1, fz), u), v);
    double far =
        mix(mix(grad3(perm[aa + 1], fx, fy, fz - 1), grad3(perm[ba + 1], fx - 1, fy, fz - 1), u),
            mix(grad3(perm[ab + 1], fx, fy - 1, fz - 1),
                grad3(perm[bb + 1], fx - 1, fy - 1, fz - 1), u),
            v);
    return bounded(mix(near, far, w), 0.86602540378443865);
}

namespace zktoolkit {

namespace {
ZNoise _noise;
}

float noise(float x) {
    return _noise.at(x);
}
float noise(float x, float y) {
    return _noise.at(x, y);
}
float noise(float x, float y, float z) {
    return _noise.at(x, y, z);
}
void noiseSeed(uint32_t seed) {
    _noise = ZNoise(seed);
}

} // namespace zktoolkit
