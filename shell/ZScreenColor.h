/// \file
/// The colour of a pixel read from the screen.
#pragma once

#include <cstdint>

/// A colour of red, green and blue in 0 to 1, as getScreenPixel() gives it.
/// Each channel is kept in steps of 1/65535 (a value is cut down to the step
/// below it), so a byte v read from the screen comes back as v / 255 or one
/// step under it: the values the toolkit's painter has always been given.
/// \ingroup canvases
class ZScreenColor {
  public:
    ZScreenColor() = default; ///< black
    /// Red, green and blue in 0 to 1 (values outside are not checked).
    ZScreenColor(double red, double green, double blue)
        : r(step(red)), g(step(green)), b(step(blue)) {}

    double red() const { return r / kSteps; }   ///< 0 to 1
    double green() const { return g / kSteps; } ///< 0 to 1
    double blue() const { return b / kSteps; }  ///< 0 to 1

  private:
    static constexpr double kSteps = 65535.0;
    static uint16_t step(double v) { return (uint16_t)(v * kSteps); }
    uint16_t r = 0, g = 0, b = 0;
};
