// chain: spring chains that follow the mouse (ZMass, ZChain).
//
// Five chains of masses hang from one head. Every frame the head moves, each
// chain pulls its masses towards their neighbours (ZChain::step), then every
// mass takes one step under the class-wide gravity and friction
// (ZMass::step). Stiffer chains hang shorter. Until the mouse moves, the head
// flies a figure of eight by the frame count, so a run without input draws
// the same frames every time. Hold a mouse button to turn gravity upside down.
//
//   ./chain                                           in a window (Esc quits)
//   ./chain --frames out --count 120 --size 480x300   headless, out/000001.png ...
#include "zk.h"

#include <cmath>
#include <deque>
#include <memory>
#include <vector>

namespace {

const int kChains = 5;
const int kMassesPerChain = 20;
const ZPoint kGravity(0, 0.06f, 0); // per step per step, +y is down

// The sketch owns the masses; a chain only points at them.
std::vector<std::unique_ptr<ZMass>> masses;
std::vector<std::unique_ptr<ZChain>> chains;
std::vector<ZColor> colours;


// The head's own path: a figure of eight across the window.
ZPoint flightPath(int tick) {
    float t = tick * 0.025f;
    float w = (float)zktoolkit::width(), h = (float)zktoolkit::height();
    return ZPoint(w * (0.5f + 0.35f * std::sin(t)), h * (0.3f + 0.12f * std::sin(2 * t)));
}

ZPoint head() {
    // The mouse once an event has told where it is; before that it stands
    // at the toolkit's start, which need not be in the window.
    return zktoolkit::mouseSeen() ? zktoolkit::mouse() : flightPath(zktoolkit::ticks());
}

// A small square centred on p.
void dot(ZPoint p, float size) {
    zgl::pushMatrix();
    zgl::translatef(p.x - size / 2, p.y - size / 2, 0);
    zgl::scalef(size, size, 1);
    drawUnitSquare();
    zgl::popMatrix();
}

} // namespace

void zktoolkit::setup() {
    zgl::clearColor(0.06f, 0.07f, 0.1f, 1);
    // Gentle gravity and strong friction keep the springs calm. Both are
    // shared by every mass.
    ZMass::gravity = kGravity;
    ZMass::friction = ZPoint(0.9f, 0.9f, 0.9f);

    ZPoint start = flightPath(0);
    for (int c = 0; c < kChains; c++) {
        std::deque<ZMass*> links;
        for (int i = 0; i < kMassesPerChain; i++) {
            // Spread the masses a little, so the chains part as they fall.
            masses.push_back(
                std::make_unique<ZMass>(start + ZPoint((c - kChains / 2) * 4.0f, i * 2.0f)));
            links.push_back(masses.back().get());
        }
        chains.push_back(std::make_unique<ZChain>(links, 0.1f + 0.08f * c)); // spring strength
        float k = c / (kChains - 1.0f);
        colours.push_back(ZColor(1 - 0.6f * k, 0.4f + 0.4f * k, 0.3f + 0.7f * k, 0.9f));
    }
}

void zktoolkit::loop() {
    ZPoint h = head();
    zgl::lineWidth(3);
    for (int c = 0; c < kChains; c++) {
        ZChain& chain = *chains[c];
        *chain.start = h;
        // The end anchor sits on the last mass, so the tail hangs free.
        *chain.end = *chain.masses.back();
        chain.step(); // springs first: they change only velocities
        for (ZMass* m : chain.masses)
            m->step(); // then every mass moves

        colours[c].glColor();
        chain.draw(); // a line strip from the head through every mass
        for (ZMass* m : chain.masses)
            dot(*m, 5);
    }
    zgl::lineWidth(1);
    zgl::color4f(1, 1, 1, 1);
    dot(h, 10);
}

// Input hooks: a mouse button held down turns gravity upwards.
void zktoolkit::zktoolkit_mouseDown() {
    ZMass::gravity = kGravity * -1;
}
void zktoolkit::zktoolkit_mouseUp() {
    ZMass::gravity = kGravity;
}

int main(int argc, char** argv) {
    return zktoolkit::run(argc, argv); // a 960x600 window, F11 goes full screen
}
