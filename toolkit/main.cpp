// Process entry: open the window (or enter game mode), go full screen and
// run the frame loop until Esc.
#include <GL/freeglut.h>
#include <Magick++.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "toolkit/zktoolkit.h"

namespace {

bool displayNamed(int argc, char** argv) {
    for (int i = 1; i < argc; i++)
        if (std::strcmp(argv[i], "-display") == 0) return true;
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

} // namespace

int main(int argc, char** argv) {
    if (!displayNamed(argc, argv)) {
        std::fprintf(stderr, "vux: no display to open a window on (DISPLAY is not set)\n");
        return 1;
    }
    Magick::InitializeMagick(*argv);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
    glutInitWindowSize(160, 120);
    glutInitWindowPosition(300, 100);
    bool windowOpen = false;
    if (zktoolkit::gameModeRequested(argc, argv)) {
        glutGameModeString("1440x900:16@60");
        windowOpen = glutEnterGameMode() != 0 && glutGetWindow() != 0;
        if (!windowOpen)
            std::fprintf(stderr, "vux: game mode 1440x900:16@60 is not available; "
                                 "using a full-screen window instead\n");
    }
    if (!windowOpen) glutCreateWindow(" ");
    zktoolkit::haveGlutWindow = true;
    zktoolkit_init();
    toggleFullScreen();
    glutMainLoop();
    zktoolkit::stop();
    return 0;
}
