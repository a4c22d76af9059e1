/// \file
/// A point or vector of three single-precision coordinates, by value.
/// Angles are in radians. Binary operators return new points; compound
/// operators and the *Self* variants change the point in place.
#pragma once

/// A point or vector of three floats, by value.
/// \ingroup colour
class ZPoint {
  public:
    float x; ///< to the right, in a sketch's frame
    float y; ///< down, in a sketch's frame
    float z; ///< towards the viewer; 0 for mouse positions

    /// (0, 0, 0).
    ZPoint() : x(0), y(0), z(0) {}
    /// (v, v, v).
    explicit ZPoint(float v) : x(v), y(v), z(v) {}
    /// (x, y, 0).
    ZPoint(float x, float y) : x(x), y(y), z(0) {}
    /// (x, y, z).
    ZPoint(float x, float y, float z) : x(x), y(y), z(z) {}

    /// Takes p's coordinates.
    void copyFrom(ZPoint p);
    /// Takes these coordinates.
    void copyFrom(float x, float y, float z);

    /// The sum.
    ZPoint operator+(ZPoint p) const;
    /// The difference.
    ZPoint operator-(ZPoint p) const;
    ZPoint operator*(ZPoint p) const; ///< component-wise
    /// Each coordinate times s.
    ZPoint operator*(float s) const;
    /// Each coordinate divided by s.
    ZPoint operator/(float s) const;
    /// The point t of the way to p (0: this, 1: p; others extrapolate).
    ZPoint lerpTo(ZPoint p, float t) const;
    /// Each coordinate without its sign.
    ZPoint abs() const;
    /// The cross product, this x p.
    ZPoint crossProductWith(ZPoint p) const;
    /// Turned by a radians about the axis parallel to x through c (+z towards +y).
    ZPoint rotateX(float a, ZPoint c) const;
    /// Turned by a radians about the axis parallel to y through c (+x towards +z).
    ZPoint rotateY(float a, ZPoint c) const;
    /// Turned by a radians about the axis parallel to z through c: positive a
    /// turns +x towards +y (clockwise on the screen).
    ZPoint rotateZ(float a, ZPoint c) const;
    /// rotateX about the origin.
    ZPoint rotateX(float a) const;
    /// rotateY about the origin.
    ZPoint rotateY(float a) const;
    /// rotateZ about the origin.
    ZPoint rotateZ(float a) const;
    /// This point moved along the line towards p by -(len - distance)/len.
    ZPoint normalizeFrom(ZPoint p, float len) const;

    /// Adds p.
    void operator+=(ZPoint p);
    /// Adds *p.
    void operator+=(const ZPoint* p);
    /// Subtracts p.
    void operator-=(ZPoint p);
    /// Multiplies component-wise by p.
    void operator*=(ZPoint p);
    /// Multiplies each coordinate by s.
    void operator*=(float s);
    /// Divides each coordinate by s.
    void operator/=(float s);
    /// Becomes lerpTo(p, t).
    void lerpSelfTo(ZPoint p, float t);
    /// Becomes rotateX(a, c).
    void rotateSelfX(float a, ZPoint c);
    /// Becomes rotateY(a, c).
    void rotateSelfY(float a, ZPoint c);
    /// Becomes rotateZ(a, c).
    void rotateSelfZ(float a, ZPoint c);
    /// Divides itself by its length (a unit vector after).
    void normalizeSelf();
    /// Moves to p, then len further along the planar direction from the old
    /// position through p.
    void normalizeSelfFrom(ZPoint p, float len);
    /// Exchanges the coordinates with p.
    void swap(ZPoint& p);
    /// Projects through the current GL matrices to window pixels (top-left
    /// origin, y down); z becomes 0.
    void selfToWindowSpace();

    /// The distance to p.
    float distanceFrom(ZPoint p) const;
    /// The length as a vector, the distance from the origin.
    float vectorLength() const;
    float thetaFrom(ZPoint p) const;      ///< planar direction towards p
    float dotProductWith(ZPoint p) const; ///< acos of the dot product

    /// Sends the point as a vertex (zgl::vertex3f).
    void glVertex() const;
    /// Moves the current matrix by the point (zgl::translatef).
    void glTranslate() const;
    /// Prints "ZPoint(x , y , z)" on standard output.
    void println() const;
};
