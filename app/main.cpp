// vux: the painter on the toolkit's window, frame loop and offscreen frames.
#include "toolkit/ZCommandLine.h"
#include "toolkit/run.h"

int main(int argc, char** argv) {
    zktoolkit::RunSettings settings;
    settings.usage = ZCommandLine::usage();
    return zktoolkit::run(argc, argv, settings);
}
