/*
 * Implements arithmetic, rotation, measurement and GL output for a point of three floats. The
 * in-place rotations and interpolation call the versions that return a new point and assign the
 * result, so the maths lives in one place. All three axis rotations share one planar helper and
 * differ in which coordinates they hand it. Projection to the window reads GL state, so it depends
 * on the matrices and viewport set at the time of the call.
 */
#include "geom/ZPoint.h"

#include "zgl/zgl.h"

#include <cmath>
#include <iostream>

void ZPoint::copyFrom(ZPoint p) {
    *this = p;
}

void ZPoint::copyFrom(float nx, float ny, float nz) {
    x = nx;
    y = ny;
    z = nz;
}

ZPoint ZPoint::operator+(ZPoint p) const {
    return ZPoint(x + p.x, y + p.y, z + p.z);
}
ZPoint ZPoint::operator-(ZPoint p) const {
    return ZPoint(x - p.x, y - p.y, z - p.z);
}
ZPoint ZPoint::operator*(ZPoint p) const {
    return ZPoint(x * p.x, y * p.y, z * p.z);
}
ZPoint ZPoint::operator*(float s) const {
    return ZPoint(x * s, y * s, z * s);
}
ZPoint ZPoint::operator/(float s) const {
    return ZPoint(x / s, y / s, z / s);
}

// t is not clamped, so values outside 0 to 1 extrapolate: from x = 0 to x = 10, t = 1.5 gives 15.
ZPoint ZPoint::lerpTo(ZPoint p, float t) const {
    ZPoint d = p - *this;
    return *this + d * t;
}

ZPoint ZPoint::abs() const {
    return ZPoint(std::fabs(x), std::fabs(y), std::fabs(z));
}

// The order of operands sets the sign: +x crossed with +y gives +z, and swapping them gives -z.
// Parallel vectors give zero.
ZPoint ZPoint::crossProductWith(ZPoint p) const {
    return ZPoint(y * p.z - z * p.y, z * p.x - x * p.z, x * p.y - y * p.x);
}

namespace {

// Turns the offset (u, v) from a centre by angle a in its plane. The radius
// and angle are found in double precision, then brought back to float.
void turn(float u, float v, float a, float& outU, float& outV) {
    // The offset (0, 2) turned by pi/2 has radius 2 and angle pi/2, so it lands at angle pi, about
    // (-2, 0). A zero offset has radius 0 and stays on the centre.
    float r = (float)std::sqrt((double)(v * v + u * u));
    double theta = std::atan2((double)v, (double)u);
    float phi = (float)((double)a + theta);
    outU = (float)(r * std::cos((double)phi));
    outV = (float)(r * std::sin((double)phi));
}

} // namespace

// The point keeps its own z, and c.z plays no part.
ZPoint ZPoint::rotateZ(float a, ZPoint c) const {
    float u, v;
    turn(x - c.x, y - c.y, a, u, v);
    return ZPoint(c.x + u, c.y + v, z);
}

ZPoint ZPoint::rotateY(float a, ZPoint c) const {
    float u, v;
    // x and z are passed in that order, so a positive angle turns +x towards +z.
    turn(x - c.x, z - c.z, a, u, v);
    return ZPoint(c.x + u, y, c.z + v);
}

ZPoint ZPoint::rotateX(float a, ZPoint c) const {
    // The angle is measured from +z towards +y.
    float u, v;
    // Here u carries z and v carries y, so they must be unpacked in that order below. A quarter
    // turn takes (0, 0, 1) to about (0, 1, 0).
    turn(z - c.z, y - c.y, a, u, v);
    return ZPoint(x, c.y + v, c.z + u);
}

ZPoint ZPoint::rotateX(float a) const {
    return rotateX(a, ZPoint());
}
ZPoint ZPoint::rotateY(float a) const {
    return rotateY(a, ZPoint());
}
ZPoint ZPoint::rotateZ(float a) const {
    return rotateZ(a, ZPoint());
}

ZPoint ZPoint::normalizeFrom(ZPoint p, float len) const {
    float d = distanceFrom(p);
    float t = -(len - d) / len;
    ZPoint r = *this;
    r.lerpSelfTo(p, t);
    return r;
}

void ZPoint::operator+=(ZPoint p) {
    x += p.x;
    y += p.y;
    z += p.z;
}

void ZPoint::operator+=(const ZPoint* p) {
    *this += *p;
}

void ZPoint::operator-=(ZPoint p) {
    x -= p.x;
    y -= p.y;
    z -= p.z;
}

void ZPoint::operator*=(ZPoint p) {
    x *= p.x;
    y *= p.y;
    z *= p.z;
}

void ZPoint::operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
}

void ZPoint::operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
}

void ZPoint::lerpSelfTo(ZPoint p, float t) {
    *this = lerpTo(p, t);
}
void ZPoint::rotateSelfX(float a, ZPoint c) {
    *this = rotateX(a, c);
}
void ZPoint::rotateSelfY(float a, ZPoint c) {
    *this = rotateY(a, c);
}
void ZPoint::rotateSelfZ(float a, ZPoint c) {
    *this = rotateZ(a, c);
}
// The length is computed once and passed by value, so it stays fixed while the coordinates are
// divided by it. It must not be zero.
void ZPoint::normalizeSelf() {
    *this /= vectorLength();
}

void ZPoint::normalizeSelfFrom(ZPoint p, float len) {
    // The direction has to be taken before this point is overwritten with p, or it would be lost.
    // From (0, 0) through (3, 0) with len 2 the result is (5, 0), with z taken from p. If both
    // points coincide in the plane, the angle is 0 and the move goes along +x.
    double theta = thetaFrom(p);
    *this = p;
    x = (float)((double)x + len * std::cos(theta));
    y = (float)((double)y + len * std::sin(theta));
}

void ZPoint::swap(ZPoint& p) {
    ZPoint t = p;
    p = *this;
    *this = t;
}

// Needs a current GL context, and must run while the matrices that draw the point are still
// loaded.
void ZPoint::selfToWindowSpace() {
    double projection[16], modelview[16];
    int viewport[4];
    zgl::getDoublev(zgl::PROJECTION_MATRIX, projection);
    zgl::getDoublev(zgl::MODELVIEW_MATRIX, modelview);
    zgl::getIntegerv(zgl::VIEWPORT, viewport);
    double wx = 0, wy = 0, wz = 0;
    // When the matrices are singular gluProject fails and leaves the
    // outputs at 0, so the point becomes (0, height, 0).
    zgl::project(x, y, z, modelview, projection, viewport, &wx, &wy, &wz);
    x = (float)wx;
    // Window rows count from the top of the viewport gluProject used.
    y = (float)((double)(viewport[1] + viewport[3]) - wy);
    z = 0;
}

float ZPoint::distanceFrom(ZPoint p) const {
    ZPoint d = p - *this;
    // The squares are summed in float, so differences beyond about 1.8e19 overflow to infinity
    // before the square root.
    float sum = d.x * d.x + d.y * d.y + d.z * d.z;
    return (float)std::sqrt((double)sum);
}

float ZPoint::vectorLength() const {
    float sum = x * x + y * y + z * z;
    return (float)std::sqrt((double)sum);
}

float ZPoint::thetaFrom(ZPoint p) const {
    // Measured from this point to p in the range -pi to pi, ignoring z. A p straight along +y
    // gives pi/2.
    return (float)std::atan2((double)(p.y - y), (double)(p.x - x));
}

// The result is the angle between the two vectors only if both have unit length. A sum outside -1
// to 1 makes acos return NaN.
float ZPoint::dotProductWith(ZPoint p) const {
    float s = (x * p.x + y * p.y) + z * p.z;
    return (float)std::acos((double)s);
}

void ZPoint::glVertex() const {
    zgl::vertex3f(x, y, z);
}
void ZPoint::glTranslate() const {
    zgl::translatef(x, y, z);
}

void ZPoint::println() const {
    std::cout << "ZPoint(" << x << " , " << y << " , " << z << ")" << std::endl;
}
