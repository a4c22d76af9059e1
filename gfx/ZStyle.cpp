// The one style of the program, set by the calls below and read by the
// styled shapes.
#include "gfx/ZStyle.h"

namespace zktoolkit {

namespace {
ZStyle style;
} // namespace

void fill(const ZColor& colour) {
    style.filled = true;
    style.fillColor = colour;
}

void fill(float grey, float alpha) {
    fill(ZColor(grey, grey, grey, alpha));
}

void fill(float r, float g, float b, float alpha) {
    fill(ZColor(r, g, b, alpha));
}

void noFill() {
    style.filled = false;
}

void stroke(const ZColor& colour) {
    style.stroked = true;
    style.strokeColor = colour;
}

void stroke(float grey, float alpha) {
    stroke(ZColor(grey, grey, grey, alpha));
}

void stroke(float r, float g, float b, float alpha) {
    stroke(ZColor(r, g, b, alpha));
}

void noStroke() {
    style.stroked = false;
}

void strokeWeight(float weight) {
    style.weight = weight;
}

const ZStyle& currentStyle() {
    return style;
}

void setStyle(const ZStyle& s) {
    style = s;
}

} // namespace zktoolkit
