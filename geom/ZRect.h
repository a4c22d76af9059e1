/// \file
/// An axis-parallel rectangle given by two opposite corners, by value. The
/// corners may come in either order; axisAlign() puts them in order.
#pragma once

#include "geom/ZPoint.h"

/// An axis-parallel rectangle given by two opposite corners.
/// \ingroup colour
class ZRect {
  public:
    float x1, y1, x2, y2;

    ZRect() : x1(0), y1(0), x2(0), y2(0) {}
    ZRect(float x1, float y1, float x2, float y2) : x1(x1), y1(y1), x2(x2), y2(y2) {}
    ZRect(float* v) { loadMem(v); }
    ZRect(int* v) { loadMem(v); }

    void loadMem(float* v);
    void loadMem(int* v);
    void copyFrom(ZRect r);

    ZRect operator+(ZRect r) const;
    ZRect operator+(ZPoint p) const; ///< moved by p; p.z is ignored
    void operator+=(ZPoint p);
    void operator*=(float s); ///< scales about the origin

    float getWidth() const;
    float getHeight() const;
    ZPoint getCenter() const;
    ZPoint point() const; ///< the centre, as the mean of the corners
    /// Inclusive, corners in either order; a NaN coordinate is never inside.
    bool pointInside(ZPoint p) const;
    bool pointInside(ZPoint* p) const;
    /// Overlap or touching edges and corners, on ordered copies of both.
    bool intersects(ZRect r) const;

    void axisAlign();
    /// Splits source (ordered first) into left/right halves when splitX, else
    /// into the halves of smaller and larger y. Does not use this rectangle.
    void bisect(ZRect source, ZRect* first, ZRect* second, bool splitX) const;

    void glRect() const;
    void glVertex() const; ///< one vertex at the centre
    void println() const;
};
