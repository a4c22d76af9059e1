/*
 * Every pull changes velocity alone, so the two passes add up whatever their order: with strength
 * 0.5, a mass at x = 0 between neighbours at -2 and 4 gains -1 + 2 = 1.
 */
#include "sim/ZChain.h"

#include "zgl/zgl.h"

ZChain::ZChain(float strength)
    : strength(strength), start(new ZPoint(0, 0, 0)), end(new ZPoint(0, 0, 0)) {}

ZChain::ZChain(std::deque<ZMass*> given, float strength) : ZChain(strength) {
    for (ZMass* m : given)
        masses.push_back(m);
}

ZChain::~ZChain() {
    delete start;
    delete end;
}

void ZChain::step() {
    // Signed, so an empty chain starts the backward loop at -1 and skips it.
    int n = (int)masses.size();
    for (int i = 0; i < n; i++) {
        ZPoint target = (i == 0) ? *start : ZPoint(*masses[i - 1]);
        masses[i]->springTo(target, strength);
    }
    for (int i = n - 1; i >= 0; i--) {
        ZPoint target = (i == n - 1) ? *end : ZPoint(*masses[i + 1]);
        masses[i]->springTo(target, strength);
    }
}

void ZChain::draw() const {
    zgl::begin(zgl::LINE_STRIP);
    start->glVertex();
    for (ZMass* m : masses)
        m->glVertex();
    end->glVertex();
    zgl::end();
}
