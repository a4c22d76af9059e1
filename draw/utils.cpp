/*
 * Supplies random numbers, curve sampling, polar conversion and short immediate-mode drawing
 * sequences. The random helpers share the one rand() sequence, so the number and order of calls
 * decide what later callers get. The drawing functions emit vertices under whatever matrix and
 * colour are current, and lights and nolights change GL state that stays changed after they
 * return.
 */
#include "draw/utils.h"

#include "zgl/zgl.h"

#include <cmath>
#include <cstdlib>
#include <vector>

float randomFloat() {
    // With a RAND_MAX of 2147483647, the cast to float rounds the largest values up to 2^31, which
    // is how exactly 1 comes out.
    return (float)rand() / 2147483648.0f;
}

void randomSeed(unsigned int seed) {
    srand(seed);
}

float rndLerp(float a, float b) {
    return (b - a) * randomFloat() + a;
}

float rndScale(float s) {
    return (float)((double)s * ((double)randomFloat() - 0.5));
}

// Separate statements fix the order of the draws; inside the constructor call it would be
// unspecified, and one seed could give different points.
ZPoint rndPt(float s) {
    // Drawn in the order z, y, x.
    float z = rndScale(s);
    float y = rndScale(s);
    float x = rndScale(s);
    return ZPoint(x, y, z);
}

void line(ZPoint a, ZPoint b) {
    zgl::begin(zgl::LINES);
    a.glVertex();
    b.glVertex();
    zgl::end();
}

namespace {

float lerp(float p, float q, float t) {
    return (q - p) * t + p;
}

// De Casteljau evaluation of one coordinate.
float cubicAt(float p0, float p1, float p2, float p3, float t) {
    // Control values 0, 0, 1, 1 at t = 0.5 give 0, 0.5, 1, then 0.25, 0.75, and finally 0.5.
    float q0 = lerp(p0, p1, t), q1 = lerp(p1, p2, t), q2 = lerp(p2, p3, t);
    float r0 = lerp(q0, q1, t), r1 = lerp(q1, q2, t);
    return lerp(r0, r1, t);
}

} // namespace

void interpolateBezier(float p0x, float p0y, float p0z, float p1x, float p1y, float p1z, float p2x,
                       float p2y, float p2z, float p3x, float p3y, float p3z, int count, float* xs,
                       float* ys, float* zs) {
    // The parameter is accumulated, not i * step: the samples depend on it.
    float step = 1.0f / (float)(count - 1);
    // A count of 5 gives steps of 0.25. For a count of 1 the step is infinite, but the single
    // sample is taken at t = 0 before the step is added.
    float t = 0.0f;
    for (int i = 0; i < count; i++) {
        xs[i] = cubicAt(p0x, p1x, p2x, p3x, t);
        ys[i] = cubicAt(p0y, p1y, p2y, p3y, t);
        zs[i] = cubicAt(p0z, p1z, p2z, p3z, t);
        t = t + step;
    }
}

void bezier(ZPoint p0, ZPoint p1, ZPoint p2, ZPoint p3, int count) {
    // A negative count is held at 0, since as a vector size it would turn huge. Any count up to 2
    // draws just the straight line from p0 to p3.
    std::vector<float> xs(count > 0 ? count : 0), ys(xs.size()), zs(xs.size());
    interpolateBezier(p0.x, p0.y, p0.z, p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, p3.x, p3.y, p3.z, count,
                      xs.data(), ys.data(), zs.data());
    // The ends come from the control points themselves, not from the samples.
    zgl::begin(zgl::LINE_STRIP);
    p0.glVertex();
    for (int i = 1; i <= count - 2; i++)
        zgl::vertex3f(xs[i], ys[i], zs[i]);
    p3.glVertex();
    zgl::end();
}

float zktoolkit::absf(float v) {
    return v < 0 ? -v : v;
}

float getDist(float x1, float y1, float x2, float y2) {
    double dx = zktoolkit::absf(x1 - x2);
    double dy = zktoolkit::absf(y1 - y2);
    // Squaring in double keeps large float distances from overflowing on the way to the root.
    return (float)std::sqrt(dx * dx + dy * dy);
}

void rect2polar(double x, double y, double* out) {
    // The radius passes through float in getDist, while the angle keeps double precision and lies
    // between -pi and pi.
    out[0] = getDist(0, 0, (float)x, (float)y);
    out[1] = std::atan2(y, x);
}

void polar2rect(double r, double angle, double* out) {
    out[0] = std::cos(angle) * r;
    out[1] = std::sin(angle) * r;
}

// With y pointing down, the corners run top-right, bottom-right, bottom-left, top-left. Each emits
// count vertices and stops one step short of its quarter turn: for count = 4 the first uses -90,
// -67.5, -45 and -22.5 degrees, and the outline has 16 vertices.
void roundedRect(int mode, float left, float top, float right, float bottom, float radius,
                 int count) {
    // The two angle constants are used as written, not as full-precision pi.
    const double quarter = 1.5707963265;
    const double half = 3.141592653;
    float step = (float)(quarter / count);
    double r = radius, l = left, t = top, rt = right, b = bottom;
    zgl::begin(mode);
    for (int i = 0; i < count; i++) {
        double th = (float)i * step - quarter;
        zgl::vertex2f((float)((r * std::cos(th) + rt) - r), (float)(r + (r * std::sin(th) + t)));
    }
    for (int i = 0; i < count; i++) {
        double th = (float)i * step;
        zgl::vertex2f((float)((r * std::cos(th) + rt) - r), (float)((r * std::sin(th) + b) - r));
    }
    for (int i = 0; i < count; i++) {
        double th = quarter + (float)i * step;
        zgl::vertex2f((float)(r + (r * std::cos(th) + l)), (float)((r * std::sin(th) + b) - r));
    }
    for (int i = 0; i < count; i++) {
        double th = half + (float)i * step;
        zgl::vertex2f((float)(r + (r * std::cos(th) + l)), (float)(r + (r * std::sin(th) + t)));
    }
    zgl::end();
}

namespace {
void unitSquare(float lo, float hi) {
    zgl::begin(zgl::QUADS);
    zgl::texCoord2f(lo, lo);
    zgl::vertex2f(0, 0);
    zgl::texCoord2f(hi, lo);
    zgl::vertex2f(1, 0);
    zgl::texCoord2f(hi, hi);
    zgl::vertex2f(1, 1);
    zgl::texCoord2f(lo, hi);
    zgl::vertex2f(0, 1);
    zgl::end();
}
} // namespace

void drawUnitSquare() {
    unitSquare(0.0f, 1.0f);
}
// The square itself keeps its full size; only the texture range shrinks, leaving out 1 percent
// along each side.
void drawUnitSquareSlightlySmaller() {
    unitSquare(0.01f, 0.99f);
}

void lights() {
    zgl::enable(zgl::LIGHT0);
    zgl::enable(zgl::LIGHTING);
    // Lets the current colour set the material; under lighting, colour calls would otherwise have
    // no effect.
    zgl::enable(zgl::COLOR_MATERIAL);
}

void nolights() {
    zgl::disable(zgl::LIGHT0);
    zgl::disable(zgl::LIGHTING);
    zgl::disable(zgl::COLOR_MATERIAL);
}
