/// \file
/// An axis-parallel rectangle given by two opposite corners, by value. The
/// corners may come in either order; axisAlign() puts them in order.
#pragma once

#include "geom/ZPoint.h"

/// An axis-parallel rectangle given by two opposite corners.
/// \ingroup colour
class ZRect {
  public:
    float x1; ///< one corner's x
    float y1; ///< that corner's y
    float x2; ///< the opposite corner's x
    float y2; ///< the opposite corner's y

    /// The empty rectangle at the origin.
    ZRect() : x1(0), y1(0), x2(0), y2(0) {}
    /// The rectangle with corners (x1, y1) and (x2, y2).
    ZRect(float x1, float y1, float x2, float y2) : x1(x1), y1(y1), x2(x2), y2(y2) {}
    /// The corners from v[0] to v[3] (loadMem).
    ZRect(float* v) { loadMem(v); }
    /// The corners from v[0] to v[3] (loadMem).
    ZRect(int* v) { loadMem(v); }

    /// Takes x1, y1, x2, y2 from v[0] to v[3].
    void loadMem(float* v);
    /// Takes x1, y1, x2, y2 from v[0] to v[3].
    void loadMem(int* v);
    /// Takes r's corners.
    void copyFrom(ZRect r);

    /// The corners added, corner by corner.
    ZRect operator+(ZRect r) const;
    ZRect operator+(ZPoint p) const; ///< moved by p; p.z is ignored
    /// Moves by p (p.z is ignored).
    void operator+=(ZPoint p);
    void operator*=(float s); ///< scales about the origin

    /// x2 - x1.
    float getWidth() const;
    /// y2 - y1.
    float getHeight() const;
    /// The centre.
    ZPoint getCenter() const;
    ZPoint point() const; ///< the centre, as the mean of the corners
    /// Inclusive, corners in either order; a NaN coordinate is never inside.
    bool pointInside(ZPoint p) const;
    /// pointInside(*p).
    bool pointInside(ZPoint* p) const;
    /// Overlap or touching edges and corners, on ordered copies of both.
    bool intersects(ZRect r) const;

    /// Orders the corners: x1 <= x2, y1 <= y2.
    void axisAlign();
    /// Splits source (ordered first) into left/right halves when splitX, else
    /// into the halves of smaller and larger y. Does not use this rectangle.
    void bisect(ZRect source, ZRect* first, ZRect* second, bool splitX) const;

    /// Fills the rectangle in the current colour.
    void glRect() const;
    void glVertex() const; ///< one vertex at the centre
    /// Prints the corners on standard output.
    void println() const;
};
