// hello: the smallest sketch, an orange square turning in the middle of the
// window. It defines only setup() and loop(); run() does the rest.
//
//   ./hello                                          in a window (F11: full screen; Esc quits)
//   ./hello --frames out --count 30 --size 480x300   30 frames, out/000001.png ...
#include "zk.h"

// Once, before the first frame.
void zktoolkit::setup() {
    zgl::clearColor(0.1f, 0.1f, 0.15f, 1); // every frame clears to it
}

// Every frame. One unit is one pixel, origin top-left, y down.
void zktoolkit::loop() {
    zgl::pushMatrix();
    zgl::translatef(width() / 2.0f, height() / 2.0f, 0);
    zgl::rotatef(ticks() * 3.0f, 0, 0, 1); // ticks(): frames drawn so far
    zgl::scalef(80, 80, 1);
    zgl::translatef(-0.5f, -0.5f, 0);
    zgl::color4f(1, 0.6f, 0.2f, 1);
    drawUnitSquare();
    zgl::popMatrix();
}

int main(int argc, char** argv) {
    return zktoolkit::run(argc, argv);
}
