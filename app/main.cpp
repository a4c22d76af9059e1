// vux: the painter on the toolkit's window, frame loop and offscreen frames.
#include "app/mediaLookup.h"
#include "app/usage.h"
#include "toolkit/run.h"

int main(int argc, char** argv) {
    zktoolkit::RunSettings settings;
    settings.usage = vuxUsage();
    // The painter's start: a 160x120 window titled with one space, then
    // full screen; a grey set-up frame of its own; 30 ms between frames.
    settings.title = " ";
    settings.windowWidth = 160;
    settings.windowHeight = 120;
    settings.fullScreen = true;
    settings.pictureName = "vux";
    settings.frameRate = 0;
    settings.setupFrameShown = true;
    settings.renderer = "gl1"; // the painter's pictures are those of gl1
    settings.samples = 0; // the painter's pictures: one sample a pixel
    settings.journal = "vux"; // journals in $XDG_STATE_HOME/vux/sessions
    settings.version = VUX_VERSION;
    settings.prepare = useVuxMedia; // beside the executable or installed
    return zktoolkit::run(argc, argv, settings);
}
