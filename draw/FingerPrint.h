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
    std::deque<float> entries;

    /// Entry i, after growing the table to at least i + 1 entries.
    float operator[](int i);
};

/// Colours from three consecutive entries, each channel shifted by -0.5.
class ColorFingerPrint {
  public:
    FingerPrint table;

    ZColor operator[](int i);
    void reset();
};

/// Points from three consecutive entries, shifted by -0.5 and scaled.
class FingerPoints {
  public:
    float _scale = 1.0f;
    FingerPrint table;

    ZPoint operator[](int i);
    void scale(float s);
    void reset();
};
