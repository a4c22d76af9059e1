// vux: the painter on the toolkit's window, frame loop and offscreen frames.
#include "app/usage.h"
#include "toolkit/run.h"

int main(int argc, char** argv) {
    zktoolkit::RunSettings settings;
    settings.usage = vuxUsage();
    settings.journal = "vux"; // journals in $XDG_STATE_HOME/vux/sessions
    return zktoolkit::run(argc, argv, settings);
}
