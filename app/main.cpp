// vux: the painter on the toolkit's window, frame loop and offscreen frames.
#include "app/mediaLookup.h"
#include "app/usage.h"
#include "toolkit/run.h"

int main(int argc, char** argv) {
    zktoolkit::RunSettings settings;
    settings.usage = vuxUsage();
    settings.journal = "vux"; // journals in $XDG_STATE_HOME/vux/sessions
    settings.version = VUX_VERSION;
    settings.prepare = useVuxMedia; // beside the executable or installed
    return zktoolkit::run(argc, argv, settings);
}
