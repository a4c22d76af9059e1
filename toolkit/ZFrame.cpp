/*
 * Copies the window's size and pixels into a frame numbered by the caller.
 */
#include "toolkit/ZFrame.h"

#include "toolkit/pixels.h"
#include "toolkit/shell.h"

ZFrame ZFrame::fromWindow(int number) {
    ZFrame f;
    f.number = number;
    f.width = zktoolkit::width();
    f.height = zktoolkit::height();
    zktoolkit::readWindowRGB(f.rgb);
    return f;
}
