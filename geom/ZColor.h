// An RGBA colour of four single-precision channels, unclamped.
#pragma once

class ZColor {
  public:
    float r, g, b, a;

    ZColor() : r(0), g(0), b(0), a(1) {}
    explicit ZColor(float v) : r(v), g(v), b(v), a(1) {}
    ZColor(float r, float g, float b) : r(r), g(g), b(b), a(1) {}
    ZColor(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}

    void glColor() const;
    // Moves every channel (alpha too) the fraction k of the way to 1 if it is
    // above 0.5, else to 0.
    void contrast(float k);
};
