// Each curve is computed in double precision on a clamped t; the ends are
// returned as they are, since the exponential curves only approach them.
#include "geom/easing.h"

#include <cmath>

namespace zktoolkit {

namespace {

const double kPi = 3.14159265358979323846;
const double kBack = 1.70158; // the usual overshoot of the Back curves
// Enlarges the overshoot for the two-sided curve, to about 2.595.
const double kBackInOut = kBack * 1.525;

// True at or past an end (NaN counts as the start), with that end's progress.
bool atEnd(float t, float& end) {
    if (!(t > 0)) { // NaN too
        end = 0;
        return true;
    }
    if (t >= 1) {
        end = 1;
        return true;
    }
    // end is not written on this path, so a caller may read it only after a true result.
    return false;
}

// The curve is a template argument, so each easing gets its own instance. Curves are called only
// with t strictly between 0 and 1.
template <double (*curve)(double)> float eased(float t) {
    float end;
    if (atEnd(t, end)) return end;
    return (float)curve(t);
}

double inQuad(double t) {
    return t * t;
}
// The in curve turned about the middle, 1 - in(1 - t): 0.25 gives 0.4375.
double outQuad(double t) {
    return 1 - (1 - t) * (1 - t);
}
// Each half is the one-sided curve at double speed and half height. 0.25 gives 0.125, 0.75 gives
// 0.875, and both formulas meet at 0.5.
double inOutQuad(double t) {
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}
double inCubic(double t) {
    return t * t * t;
}
double outCubic(double t) {
    return 1 - std::pow(1 - t, 3);
}
double inOutCubic(double t) {
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}
double inSine(double t) {
    return 1 - std::cos(t * kPi / 2);
}
double outSine(double t) {
    return std::sin(t * kPi / 2);
}
double inOutSine(double t) {
    return -(std::cos(kPi * t) - 1) / 2;
}
// At t = 0 this would give 2 to the power -10, about 0.001, so the exact 0 has to come from atEnd.
double inExpo(double t) {
    return std::pow(2, 10 * t - 10);
}
double outExpo(double t) {
    return 1 - std::pow(2, -10 * t);
}
double inOutExpo(double t) {
    return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
}
// The sine repeats every 0.3 of t while the power makes it grow. The 10.75 puts the sine at -1
// when t is 1, so the curve arrives at 1. On the way it leaves the range: 0.85 gives about -0.35.
double inElastic(double t) {
    return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
}
double outElastic(double t) {
    return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
}
double inOutElastic(double t) {
    // One swing takes 0.225 of t. The 11.125 makes the sine -1 at t = 0.5, where both halves equal
    // 0.5.
    double w = 2 * kPi / 4.5;
    return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * w)) / 2
                   : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * w)) / 2 + 1;
}
// The result is negative until t is about 0.63, then climbs to 1: 0.5 gives about -0.088.
double inBack(double t) {
    return (kBack + 1) * t * t * t - kBack * t * t;
}
double outBack(double t) {
    return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
}
// Dips below 0 in the first half and rises above 1 in the second, with both formulas giving 0.5 in
// the middle.
double inOutBack(double t) {
    double c = kBackInOut;
    return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                   : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
}

} // namespace

float easeInQuad(float t) {
    return eased<inQuad>(t);
}
float easeOutQuad(float t) {
    return eased<outQuad>(t);
}
float easeInOutQuad(float t) {
    return eased<inOutQuad>(t);
}
float easeInCubic(float t) {
    return eased<inCubic>(t);
}
float easeOutCubic(float t) {
    return eased<outCubic>(t);
}
float easeInOutCubic(float t) {
    return eased<inOutCubic>(t);
}
float easeInSine(float t) {
    return eased<inSine>(t);
}
float easeOutSine(float t) {
    return eased<outSine>(t);
}
float easeInOutSine(float t) {
    return eased<inOutSine>(t);
}
float easeInExpo(float t) {
    return eased<inExpo>(t);
}
float easeOutExpo(float t) {
    return eased<outExpo>(t);
}
float easeInOutExpo(float t) {
    return eased<inOutExpo>(t);
}
// The elastic and back easings can return values outside 0 to 1, so callers must allow for that;
// only t is clamped.
float easeInElastic(float t) {
    return eased<inElastic>(t);
}
float easeOutElastic(float t) {
    return eased<outElastic>(t);
}
float easeInOutElastic(float t) {
    return eased<inOutElastic>(t);
}
float easeInBack(float t) {
    return eased<inBack>(t);
}
float easeOutBack(float t) {
    return eased<outBack>(t);
}
float easeInOutBack(float t) {
    return eased<inOutBack>(t);
}

} // namespace zktoolkit
