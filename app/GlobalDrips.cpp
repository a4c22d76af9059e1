// Drips: paint runs down from random painted pixels. Every frame steps and
// draws the live drips and perhaps spawns one.
#include "app/Global.h"

#include "app/Drip.h"
#include "shell/pixels.h"
#include "shell/shell.h"
#include "draw/utils.h"

void Global::stepDrips() {
    for (vux::Drip* drip : drips)
        drip->step();
}

void Global::drawDrips() {
    // The logo hides the drips; they go on growing underneath.
    if (showLogo) return;
    for (vux::Drip* drip : drips)
        drip->draw();
}

void Global::spawnDrip() {
    // Nine frames in ten, while there is room, up to 100 random tries for a
    // painted pixel. Every try draws its two random values, also while a
    // button is held, when no try can succeed and nothing is read. The
    // samples are single-pixel reads: only the first waits for the frame's
    // drawing, and together they cost far less than one whole-window read.
    if (!((double)randomFloat() > 0.1 && (int)drips.size() < maxDrips)) return;
    zktoolkit::PixelReadRun run; // nothing is drawn between the tries
    for (int i = 0; i < 100; i++) {
        float x = (float)zktoolkit::width() * randomFloat();
        float y = (float)zktoolkit::height() * randomFloat();
        if (drawing) continue; // no sample could make the try succeed
        ZScreenColor c = getScreenPixel((int)x, (int)y);
        if (c.red() != 0 || c.green() != 0 || c.blue() != 0) {
            drips.push_back(new vux::Drip(x, y, 0));
            return;
        }
    }
}

void Global::killAllDrops() {
    for (size_t n = drips.size(); n > 0; n--) {
        delete drips.back();
        drips.pop_back();
    }
}
