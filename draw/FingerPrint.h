/// \file
/// Lazily grown tables of random values: the style of a painting.
/// Entry i is drawn with randomFloat() on its first read and then fixed until
/// the owner empties the table; which value lands where depends on the order
/// of reads across every user of the shared generator.
#pragma once

#include <deque>

#include "geom/ZColor.h"
#include "geom/ZPoint.h"

/// A table of random values drawn on first read and then fixed.
class FingerPrint {
  public:
    /// The entries drawn so far, in order.
    std::deque<float> entries;

    /// Entry i, after growing the table to at least i + 1 entries.
    float operator[](int i);
};

/// Colours from three consecutive entries, each channel shifted by -0.5.
class ColorFingerPrint {
  public:
    /// The entries the colours are made of.
    FingerPrint table;

    /// Colour i, from entries 3i to 3i + 2 as red, green and blue.
    ZColor operator[](int i);
    /// Forgets the entries, so that the next read draws new ones.
    void reset();
};

/// Points from three consecutive entries, shifted by -0.5 and scaled.
class FingerPoints {
  public:
    /// The factor the points are scaled by (1 at first).
    float _scale = 1.0f;
    /// The entries the points are made of.
    FingerPrint table;

    /// Point i, from entries 3i to 3i + 2 as x, y and z.
    ZPoint operator[](int i);
    /// Sets the scale factor.
    void scale(float s);
    /// Forgets the entries, so that the next read draws new ones.
    void reset();
};
