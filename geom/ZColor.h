/// \file
/// An RGBA colour of four single-precision channels, unclamped.
#pragma once

#include <stdexcept>
#include <string>

/// An RGBA colour of four floats (0 to 1 for GL), by value.
/// \ingroup colour
class ZColor {
  public:
    float r; ///< red
    float g; ///< green
    float b; ///< blue
    float a; ///< alpha: 1 opaque, 0 transparent

    /// What fromHex throws for text that is not a colour; what() names the
    /// text and the forms accepted.
    /// \ingroup colour
    class HexError : public std::invalid_argument {
      public:
        using std::invalid_argument::invalid_argument;
    };

    /// Opaque black.
    ZColor() : r(0), g(0), b(0), a(1) {}
    /// The opaque grey v.
    explicit ZColor(float v) : r(v), g(v), b(v), a(1) {}
    /// Opaque (r, g, b).
    ZColor(float r, float g, float b) : r(r), g(g), b(b), a(1) {}
    /// (r, g, b) with alpha a.
    ZColor(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}

    /// From hue, saturation and brightness (also called value), each 0 to 1:
    /// hue is the fraction of a turn round the colour wheel from red (1/3
    /// green, 2/3 blue) and wraps, so 1.25 is 0.25.
    static ZColor fromHSB(float hue, float saturation, float brightness, float alpha = 1);
    /// fromHSB by its other name.
    static ZColor fromHSV(float hue, float saturation, float value, float alpha = 1);
    /// From "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa" (hex digits in either
    /// case); alpha is 1 unless given. Throws ZColor::HexError for anything else.
    static ZColor fromHex(const std::string& text);

    /// The colour's hue (0 to 1, 0 for greys), saturation and brightness, of
    /// r, g and b as they are.
    float hue() const;
    float saturation() const; ///< 0 for greys, 1 for pure hues
    float brightness() const; ///< the largest of r, g and b
    /// "#rrggbb", or "#rrggbbaa" when alpha is below 1, channels clamped to
    /// [0, 1] and rounded to the nearest of 256 steps.
    std::string toHex() const;

    /// This colour with another alpha.
    ZColor withAlpha(float alpha) const;

    /// Makes it the current colour, which shapes, images and text draw in.
    void glColor() const;
    /// Moves every channel (alpha too) the fraction k of the way to 1 if it is
    /// above 0.5, else to 0.
    void contrast(float k);
};
