/// \file
/// A point or vector of three single-precision coordinates, by value.
/// Angles are in radians. Binary operators return new points; compound
/// operators and the *Self* variants change the point in place.
#pragma once

/// A point or vector of three floats, by value.
/// \ingroup colour
class ZPoint {
  public:
    float x, y, z;

    ZPoint() : x(0), y(0), z(0) {}
    explicit ZPoint(float v) : x(v), y(v), z(v) {}
    ZPoint(float x, float y) : x(x), y(y), z(0) {}
    ZPoint(float x, float y, float z) : x(x), y(y), z(z) {}

    void copyFrom(ZPoint p);
    void copyFrom(float x, float y, float z);

    ZPoint operator+(ZPoint p) const;
    ZPoint operator-(ZPoint p) const;
    ZPoint operator*(ZPoint p) const; ///< component-wise
    ZPoint operator*(float s) const;
    ZPoint operator/(float s) const;
    ZPoint lerpTo(ZPoint p, float t) const;
    ZPoint abs() const;
    ZPoint crossProductWith(ZPoint p) const;
    ZPoint rotateX(float a, ZPoint c) const;
    ZPoint rotateY(float a, ZPoint c) const;
    ZPoint rotateZ(float a, ZPoint c) const; ///< positive a turns +x towards +y
    ZPoint rotateX(float a) const;
    ZPoint rotateY(float a) const;
    ZPoint rotateZ(float a) const;
    /// This point moved along the line towards p by -(len - distance)/len.
    ZPoint normalizeFrom(ZPoint p, float len) const;

    void operator+=(ZPoint p);
    void operator+=(const ZPoint* p);
    void operator-=(ZPoint p);
    void operator*=(ZPoint p);
    void operator*=(float s);
    void operator/=(float s);
    void lerpSelfTo(ZPoint p, float t);
    void rotateSelfX(float a, ZPoint c);
    void rotateSelfY(float a, ZPoint c);
    void rotateSelfZ(float a, ZPoint c);
    void normalizeSelf();
    /// Moves to p, then len further along the planar direction from the old
    /// position through p.
    void normalizeSelfFrom(ZPoint p, float len);
    void swap(ZPoint& p);
    /// Projects through the current GL matrices to window pixels (top-left
    /// origin, y down); z becomes 0.
    void selfToWindowSpace();

    float distanceFrom(ZPoint p) const;
    float vectorLength() const;
    float thetaFrom(ZPoint p) const;      ///< planar direction towards p
    float dotProductWith(ZPoint p) const; ///< acos of the dot product

    void glVertex() const;
    void glTranslate() const;
    void println() const;
};
