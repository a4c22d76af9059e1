/*
 * Takes a drip's colour from the screen once, at construction, then lengthens it step by step
 * until its lifetime ends; draw() still works afterwards, at the final length.
 */
#include "app/Drip.h"

#include "zgl/zgl.h"

#include "shell/pixels.h"

namespace vux {

Drip::Drip(float x, float y, float z) : ZPoint(x, y, z), ZColor() {
    ZScreenColor c = getScreenPixel((int)x, (int)y);
    r = (float)c.red();
    g = (float)c.green();
    b = (float)c.blue();
}

void Drip::step() {
    if (done) return;
    age = age + 1;
    // Grows 1 to 4 pixels a frame for fewer than 100 * p1 frames.
    if (100 * table[1] > age)
        length = (1 + table[0] * 3) + length;
    else
        done = true;
}

void Drip::draw() {
    const ZPoint& anchor = *this;
    zgl::begin(zgl::TRIANGLES);
    // Half the width at the anchor: length 200 with entry 3 at 0.5 gives 1.5, so 3 pixels across.
    float w = (float)((double)length * 0.01 * (double)table[3] + 0.5);
    glColor();
    (anchor + ZPoint(w, 0, 0)).glVertex();
    (anchor + ZPoint(-w, 0, 0)).glVertex();
    zgl::color4f(r, g, b, 0);
    (anchor + ZPoint(0, length, 0)).glVertex();
    zgl::end();
}

} // namespace vux
