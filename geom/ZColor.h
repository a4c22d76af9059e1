/// \file
/// An RGBA colour of four single-precision channels, unclamped.
#pragma once

#include <stdexcept>
#include <string>

/// An RGBA colour of four floats (0 to 1 for GL), by value.
/// \ingroup colour
class ZColor {
  public:
    float r, g, b, a;

    /// What fromHex throws for text that is not a colour; what() names the
    /// text and the forms accepted.
    class HexError : public std::invalid_argument {
      public:
        using std::invalid_argument::invalid_argument;
    };

    ZColor() : r(0), g(0), b(0), a(1) {}
    explicit ZColor(float v) : r(v), g(v), b(v), a(1) {}
    ZColor(float r, float g, float b) : r(r), g(g), b(b), a(1) {}
    ZColor(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}

    /// From hue, saturation and brightness (also called value), each 0 to 1:
    /// hue is the fraction of a turn round the colour wheel from red (1/3
    /// green, 2/3 blue) and wraps, so 1.25 is 0.25.
    static ZColor fromHSB(float hue, float saturation, float brightness, float alpha = 1);
    static ZColor fromHSV(float hue, float saturation, float value, float alpha = 1);
    /// From "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa" (hex digits in either
    /// case); alpha is 1 unless given. Throws ZColor::HexError for anything else.
    static ZColor fromHex(const std::string& text);

    /// The colour's hue (0 to 1, 0 for greys), saturation and brightness, of
    /// r, g and b as they are.
    float hue() const;
    float saturation() const;
    float brightness() const;
    /// "#rrggbb", or "#rrggbbaa" when alpha is below 1, channels clamped to
    /// [0, 1] and rounded to the nearest of 256 steps.
    std::string toHex() const;

    /// This colour with another alpha.
    ZColor withAlpha(float alpha) const;

    void glColor() const;
    /// Moves every channel (alpha too) the fraction k of the way to 1 if it is
    /// above 0.5, else to 0.
    void contrast(float k);
};
