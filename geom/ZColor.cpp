/*
 * Converts colours between four float channels, hue with saturation and brightness, and hex text,
 * and passes them to GL as the current colour. Building from hue splits the wheel into six
 * sectors, and the three readers undo it from the largest and smallest of r, g and b. Values
 * outside 0 to 1 pass through unchanged except in hex output, which clamps them.
 */
#include "geom/ZColor.h"

#include "zgl/zgl.h"

#include <cmath>
#include <cstdio>

void ZColor::glColor() const {
    zgl::color4f(r, g, b, a);
}

namespace {
// A channel at exactly 0.5 heads for 0. With k = 0.5, 0.8 becomes 0.9 and 0.5 becomes 0.25.
float pushChannel(float c, float k) {
    float target = c > 0.5f ? 1.0f : 0.0f;
    return (target - c) * k + c;
}
} // namespace

void ZColor::contrast(float k) {
    r = pushChannel(r, k);
    g = pushChannel(g, k);
    b = pushChannel(b, k);
    a = pushChannel(a, k);
}

ZColor ZColor::fromHSB(float hue, float saturation, float brightness, float alpha) {
    double h = hue - std::floor((double)hue);
    if (!(h >= 0 && h < 1)) h = 0; // NaN, or rounding up to a whole turn
    // The whole part of sector picks the case and f is the position inside it. Hue 0.25 at full
    // saturation and brightness gives sector 1.5, so q is 0.5 and the colour is (0.5, 1, 0).
    double sector = h * 6, f = sector - std::floor(sector);
    double v = brightness, s = saturation;
    float p = (float)(v * (1 - s)), q = (float)(v * (1 - s * f)),
          t = (float)(v * (1 - s * (1 - f)));
    float V = brightness;
    switch ((int)sector) {
    case 0:
        return ZColor(V, t, p, alpha);
    case 1:
        return ZColor(q, V, p, alpha);
    case 2:
        return ZColor(p, V, t, alpha);
    case 3:
        return ZColor(p, q, V, alpha);
    case 4:
        return ZColor(t, p, V, alpha);
    default:
        return ZColor(V, p, q, alpha);
    }
}

ZColor ZColor::fromHSV(float hue, float saturation, float value, float alpha) {
    return fromHSB(hue, saturation, value, alpha);
}

float ZColor::brightness() const {
    return std::fmax(r, std::fmax(g, b));
}

float ZColor::saturation() const {
    float max = brightness(), min = std::fmin(r, std::fmin(g, b));
    // Black has a maximum of 0, so the test avoids dividing by it.
    return max > 0 ? (max - min) / max : 0;
}

float ZColor::hue() const {
    float max = brightness(), min = std::fmin(r, std::fmin(g, b));
    double d = max - min;
    if (!(d > 0)) return 0;
    double h;
    // Exact comparison works because max is a copy of one of the channels.
    if (max == r)
        h = (g - b) / d;
    else if (max == g)
        h = 2 + (b - r) / d;
    else
        h = 4 + (r - g) / d;
    h /= 6;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -1/12, which wraps to 11/12.
    if (h < 0) h += 1;
    return (float)(h < 1 ? h : 0);
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int byteOf(float c) {
    double v = c > 0 ? (c < 1 ? c : 1) : 0; // NaN counts as 0
    return (int)std::lround(v * 255);
}

} // namespace

ZColor ZColor::fromHex(const std::string& text) {
    // Empty text makes n wrap to a huge value, but the empty test below rejects it before any
    // indexing.
    size_t n = text.size() - 1;
    bool digits = !text.empty() && text[0] == '#' && (n == 3 || n == 4 || n == 6 || n == 8);
    for (size_t i = 1; digits && i < text.size(); i++)
        digits = hexDigit(text[i]) >= 0;
    if (!digits)
        throw HexError("not a colour: \"" + text +
                       "\" (expected #rgb, #rgba, #rrggbb or #rrggbbaa in hex digits)");
    float channel[4] = {1, 1, 1, 1};
    bool shortForm = n <= 4;
    for (size_t k = 0; k < n / (shortForm ? 1 : 2); k++) {
        // Times 17 repeats a single digit: 8 becomes 136, the same as 88 in hex.
        int v = shortForm ? hexDigit(text[1 + k]) * 17
                          : hexDigit(text[1 + 2 * k]) * 16 + hexDigit(text[2 + 2 * k]);
        channel[k] = v / 255.0f;
    }
    return ZColor(channel[0], channel[1], channel[2], channel[3]);
}

std::string ZColor::toHex() const {
    char out[10];
    int alpha = byteOf(a);
    // Alpha is compared after rounding, so 0.999 also counts as opaque and is left out.
    if (alpha == 255)
        std::snprintf(out, sizeof out, "#%02x%02x%02x", byteOf(r), byteOf(g), byteOf(b));
    else
        std::snprintf(out, sizeof out, "#%02x%02x%02x%02x", byteOf(r), byteOf(g), byteOf(b), alpha);
    return out;
}

ZColor ZColor::withAlpha(float alpha) const {
    return ZColor(r, g, b, alpha);
}
