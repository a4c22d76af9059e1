// Draws the painter's stamp images: ten blots (irregular paint splashes) and
// ten stars (pointed shapes of varied spikes), 256 x 256 RGBA, white on
// transparent so that the tint of the stamp shows. The drawing is fixed by
// the seeds below, so every build makes the same files.
//
//   makestamps <media dir>   writes <dir>/blots/00.png .. 09.png and
//                            <dir>/stars/00.png .. 09.png
#include <Magick++.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int N = 256;        // image side
constexpr double C = N / 2.0; // centre
constexpr double PI = 3.14159265358979323846;

// splitmix64: small, fast and the same on every platform.
class Rng {
  public:
    explicit Rng(uint64_t seed) : s(seed) {}
    double next() { return (double)(bits() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double a, double b) { return a + (b - a) * next(); }
    int below(int n) { return (int)(next() * n); }
    uint64_t bits() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

  private:
    uint64_t s;
};

double smoothstep(double e0, double e1, double x) {
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Smooth value noise in [0, 1] on a lattice of unit cells.
class Noise {
  public:
    explicit Noise(uint64_t seed) : seed(seed) {}
    double at(double x, double y) const {
        double fx = std::floor(x), fy = std::floor(y);
        int ix = (int)fx, iy = (int)fy;
        double tx = x - fx, ty = y - fy;
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        double a = lattice(ix, iy), b = lattice(ix + 1, iy);
        double c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }
    // Three octaves, each half as strong and twice as fine.
    double fbm(double x, double y) const {
        return (at(x, y) * 4 + at(2 * x + 17.3, 2 * y + 5.1) * 2 + at(4 * x + 3.7, 4 * y + 31.9)) /
               7;
    }

  private:
    uint64_t seed;
    double lattice(int x, int y) const {
        Rng r(seed ^ ((uint64_t)(uint32_t)x * 0x8DA6B343ull) ^
              ((uint64_t)(uint32_t)y * 0xD8163841ull));
        return r.next();
    }
};

using Field = std::vector<double>; // N * N values, row-major, top row first

// Coverage from a field that is positive inside a shape: the field over the
// length of its gradient approximates the distance to the edge in pixels, so
// the edge fades over `soft` pixels whatever the field's steepness.
// `depth` receives that distance (positive inside).
Field edgeAlpha(const Field& f, double soft, Field* depth = nullptr) {
    Field a(f.size(), 0.0);
    if (depth) depth->assign(f.size(), 0.0);
    for (int y = 1; y < N - 1; y++) {
        for (int x = 1; x < N - 1; x++) {
            size_t i = (size_t)y * N + x;
            double gx = (f[i + 1] - f[i - 1]) / 2, gy = (f[i + N] - f[i - N]) / 2;
            double g = std::sqrt(gx * gx + gy * gy);
            double d = g > 1e-9 ? f[i] / g : (f[i] > 0 ? 1e9 : -1e9);
            a[i] = smoothstep(-soft, soft, d);
            if (depth) (*depth)[i] = d;
        }
    }
    return a;
}

// A 3 x 3 binomial blur: edges fade over about two pixels.
Field soften(const Field& f) {
    Field out(f.size(), 0.0);
    for (int y = 1; y < N - 1; y++)
        for (int x = 1; x < N - 1; x++) {
            double sum = 0;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                    sum +=
                        f[(size_t)(y + dy) * N + x + dx] * (2 - std::abs(dx)) * (2 - std::abs(dy));
            out[(size_t)y * N + x] = sum / 16;
        }
    return out;
}

// Fades everything to nothing before the image border, so that no stamp
// shows the edge of its square.
double borderFade(double x, double y) {
    double r = std::hypot(x - C, y - C);
    return 1 - smoothstep(C - 10, C - 2, r);
}

struct Image {
    Field alpha = Field((size_t)N * N, 0.0);
    Field light = Field((size_t)N * N, 1.0); // grey level of the colour, 0..1
};

void write(const Image& img, const std::string& path) {
    Magick::Image out(Magick::Geometry(N, N), Magick::Color(MaxRGB, MaxRGB, MaxRGB, MaxRGB));
    out.matte(true);
    out.modifyImage();
    Magick::PixelPacket* px = out.getPixels(0, 0, N, N);
    for (size_t i = 0; i < (size_t)N * N; i++) {
        Magick::Quantum grey =
            (Magick::Quantum)std::lround(std::clamp(img.light[i], 0.0, 1.0) * MaxRGB);
        double a = std::clamp(img.alpha[i], 0.0, 1.0);
        px[i].red = px[i].green = px[i].blue = grey;
        px[i].opacity = (Magick::Quantum)std::lround((1 - a) * MaxRGB);
    }
    out.syncPixels();
    out.depth(8);
    out.write("PNG32:" + path);
}

// --- Blots -----------------------------------------------------------------

// A ball of the blot's field: Wyvill's kernel, so that nearby balls merge
// with smooth necks and far ones stay apart. A lone ball's edge lies at r.
struct Ball {
    double x, y, r;
};

constexpr double kThreshold = 0.25;
const double kReach = 1 / std::sqrt(1 - std::cbrt(kThreshold)); // support radius / r

double ballField(const std::vector<Ball>& balls, double x, double y) {
    double sum = 0;
    for (const Ball& b : balls) {
        double R = b.r * kReach;
        double dx = x - b.x, dy = y - b.y;
        double q = (dx * dx + dy * dy) / (R * R);
        if (q < 1) sum += (1 - q) * (1 - q) * (1 - q);
    }
    return sum - kThreshold;
}

// A splash: a lumpy body, arms thrown out from it that end in drops, and a
// spray of loose droplets; the edge wobbles and the paint is thicker at the
// rim, as in a dried drop of ink.
Image makeBlot(int index) {
    Rng rng(0xB10700ull + (uint64_t)index * 7919);
    Noise warp(rng.bits()), grain(rng.bits());
    std::vector<Ball> balls;

    const double body = rng.range(28, 42);
    const int lumps = 5 + rng.below(5);
    for (int k = 0; k < lumps; k++) {
        double a = rng.range(0, 2 * PI), d = rng.range(0, body * 0.7);
        balls.push_back({C + d * std::cos(a), C + d * std::sin(a), body * rng.range(0.45, 0.9)});
    }

    // The paint was thrown one way: most of the spray flies along it.
    const double throwAngle = rng.range(0, 2 * PI);
    const int arms = 4 + rng.below(7);
    for (int k = 0; k < arms; k++) {
        double a = throwAngle + 2 * PI * (k + rng.range(-0.35, 0.35)) / arms;
        double along = 0.5 + 0.5 * std::cos(a - throwAngle); // 1 with the throw, 0 against
        double reach, r0, r1;
        bool drop;
        int kind = rng.below(3);
        if (kind == 0) { // a short fat lobe
            reach = body + rng.range(8, 30);
            r0 = rng.range(10, 16), r1 = rng.range(6, 9), drop = false;
        } else if (kind == 1) { // a long thin streak
            reach = rng.range(body + 30, body + 30 + 50 * (0.4 + 0.6 * along));
            r0 = rng.range(4, 7), r1 = rng.range(1.5, 2.8), drop = rng.next() < 0.6;
        } else { // a tapering arm
            reach = rng.range(body + 20, body + 20 + 40 * (0.4 + 0.6 * along));
            r0 = rng.range(7, 11), r1 = rng.range(2.5, 4), drop = rng.next() < 0.7;
        }
        reach = std::min(reach, C - 24);
        double bend = rng.range(-0.3, 0.3);
        for (double d = body * 0.5; d < reach; d += 2) {
            double t = (d - body * 0.5) / (reach - body * 0.5);
            double aa = a + bend * t * t;
            balls.push_back(
                {C + d * std::cos(aa), C + d * std::sin(aa), r0 + (r1 - r0) * std::sqrt(t)});
        }
        if (!drop) continue;
        // The drop at the arm's end: attached, or flung a little further.
        double aa = a + bend, gap = rng.next() < 0.5 ? 0 : rng.range(5, 12);
        double dr = rng.range(3.5, 7.5);
        double d = std::min(reach + gap + dr * 0.5, C - 12 - dr);
        balls.push_back({C + d * std::cos(aa), C + d * std::sin(aa), dr});
    }

    // Loose droplets, thick along the throw; the larger ones are teardrops
    // with their tails towards the centre.
    const int drops = 10 + rng.below(16);
    for (int k = 0; k < drops; k++) {
        double a = rng.next() < 0.65 ? throwAngle + rng.range(-1.1, 1.1) : rng.range(0, 2 * PI);
        double r = rng.range(1.4, 5.5);
        double d = rng.range(body + 18, C - 12 - r);
        balls.push_back({C + d * std::cos(a), C + d * std::sin(a), r});
        if (r > 3.5)
            for (int t = 1; t <= 2; t++) {
                double dd = d - t * r * 0.7;
                balls.push_back({C + dd * std::cos(a), C + dd * std::sin(a), r * (1 - 0.3 * t)});
            }
    }

    Field f((size_t)N * N);
    const double wobble = rng.range(3, 6);
    for (int y = 0; y < N; y++) {
        for (int x = 0; x < N; x++) {
            double wx = (warp.fbm(x / 23.0, y / 23.0) - 0.5) * 2 * wobble;
            double wy = (warp.fbm(x / 23.0 + 40, y / 23.0 + 40) - 0.5) * 2 * wobble;
            f[(size_t)y * N + x] = ballField(balls, x + wx, y + wy);
        }
    }

    Image img;
    Field depth;
    Field cover = edgeAlpha(f, 1.6, &depth);
    for (int y = 0; y < N; y++) {
        for (int x = 0; x < N; x++) {
            size_t i = (size_t)y * N + x;
            double rim = std::exp(-std::max(depth[i], 0.0) / 5);
            double paint = 0.72 + 0.18 * grain.fbm(x / 9.0, y / 9.0);
            img.alpha[i] = cover[i] * std::min(1.0, paint + 0.3 * rim) * borderFade(x, y);
        }
    }
    return img;
}

// --- Stars -----------------------------------------------------------------

struct Spike {
    double angle, length, halfWidth; // radians, pixels, radians at the base
};

struct StarShape {
    std::vector<Spike> spikes;
    double inner;     // radius of the body between the spikes
    double sharpness; // 1: straight sides; larger: concave sides, needle tips
    double glow;      // strength of the halo, 0..1
    double glowRadius;
};

double starField(const StarShape& s, double x, double y) {
    double dx = x - C, dy = y - C;
    double rho = std::hypot(dx, dy), theta = std::atan2(dy, dx);
    double edge = s.inner;
    for (const Spike& k : s.spikes) {
        double d = std::remainder(theta - k.angle, 2 * PI);
        double t = std::fabs(d) / k.halfWidth;
        if (t >= 1) continue;
        // The straight side from the tip to the base of the point, bowed
        // inwards by the sharpness.
        double a = std::fabs(d), w = k.halfWidth, L = k.length, r = s.inner;
        double side = L * r * std::sin(w) / (r * std::sin(w - a) + L * std::sin(a));
        edge = std::max(edge, r + (side - r) * std::pow(1 - t, s.sharpness - 1));
    }
    return edge - rho;
}

// n evenly spaced spikes, every other one `ratio` as long, lengths jittered.
std::vector<Spike> ring(Rng& rng, int n, double length, double ratio, double jitter,
                        double widthScale, double turn) {
    std::vector<Spike> spikes;
    for (int k = 0; k < n; k++) {
        double l = length * (k % 2 ? ratio : 1.0) * (1 - jitter * rng.next());
        spikes.push_back({turn + 2 * PI * k / n, l, widthScale * PI / n});
    }
    return spikes;
}

StarShape starShape(int index, Rng& rng) {
    const double turn = rng.range(0, 2 * PI);
    StarShape s;
    switch (index) {
    case 0: // the classic five points
        s = {ring(rng, 5, 112, 1, 0.04, 1, turn), 44, 1.0, 0.35, 60};
        break;
    case 1: // six points, slim
        s = {ring(rng, 6, 114, 1, 0.05, 1, turn), 40, 1.4, 0.3, 55};
        break;
    case 2: // a four-point sparkle with needle rays
        s = {ring(rng, 4, 118, 1, 0.03, 0.55, turn), 10, 3.2, 0.6, 42};
        break;
    case 3: // eight points, long and short
        s = {ring(rng, 8, 114, 0.55, 0.06, 1, turn), 34, 1.3, 0.35, 55};
        break;
    case 4: // a burst of twelve uneven rays
        s = {ring(rng, 12, 116, 1, 0.45, 0.9, turn), 30, 1.8, 0.4, 50};
        break;
    case 5: // seven chubby points
        s = {ring(rng, 7, 104, 1, 0.06, 1, turn), 60, 1.0, 0.3, 70};
        break;
    case 6: // a sunburst of thin rays of every length
        s = {ring(rng, 20, 118, 0.7, 0.5, 0.7, turn), 26, 2.2, 0.5, 40};
        break;
    case 7: // four broad points with a wide halo
        s = {ring(rng, 4, 108, 1, 0.03, 1, turn), 36, 1.2, 0.55, 75};
        break;
    case 8: // ten points, five long and five short
        s = {ring(rng, 10, 116, 0.62, 0.05, 1, turn), 40, 1.1, 0.3, 60};
        break;
    default: { // a flare: four long needles over four short diagonals
        s = {ring(rng, 4, 120, 1, 0.02, 0.4, turn), 12, 3.0, 0.7, 38};
        std::vector<Spike> diagonals = ring(rng, 4, 62, 1, 0.1, 0.35, turn + PI / 4);
        s.spikes.insert(s.spikes.end(), diagonals.begin(), diagonals.end());
        break;
    }
    }
    return s;
}

// A star: a crisp pointed shape, a halo around it and a hot core.
Image makeStar(int index) {
    Rng rng(0x57A400ull + (uint64_t)index * 104729);
    StarShape shape = starShape(index, rng);
    // The points meet in creases where the field's gradient means nothing,
    // so coverage is sampled: 4 x 4 samples a pixel, then a light blur.
    Field cover((size_t)N * N);
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            int inside = 0;
            for (int sy = 0; sy < 4; sy++)
                for (int sx = 0; sx < 4; sx++)
                    inside += starField(shape, x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) > 0;
            cover[(size_t)y * N + x] = inside / 16.0;
        }
    cover = soften(cover);

    Image img;
    for (int y = 0; y < N; y++) {
        for (int x = 0; x < N; x++) {
            size_t i = (size_t)y * N + x;
            double rho = std::hypot(x + 0.5 - C, y + 0.5 - C);
            double halo = shape.glow * std::exp(-std::pow(rho / shape.glowRadius, 2));
            double body = cover[i] * (0.82 + 0.18 * std::exp(-rho / 30));
            img.alpha[i] = (body + (1 - body) * halo) * borderFade(x, y);
        }
    }
    return img;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makestamps <media dir>\n");
        return 2;
    }
    Magick::InitializeMagick(argv[0]);
    namespace fs = std::filesystem;
    const fs::path media(argv[1]);
    try {
        fs::create_directories(media / "blots");
        fs::create_directories(media / "stars");
        char name[16];
        for (int i = 0; i < 10; i++) {
            std::snprintf(name, sizeof name, "%02d.png", i);
            write(makeBlot(i), (media / "blots" / name).string());
            write(makeStar(i), (media / "stars" / name).string());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makestamps: %s\n", e.what());
        return 1;
    }
    return 0;
}
