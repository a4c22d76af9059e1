// probe: what the page hands a sketch, shown in colours for the browser
// tests. The background is the last key's (r red, g green, F1 blue); a
// 20x20 square under the pointer is the button held (left white, right
// yellow, middle cyan, none grey); the corner square turns magenta once the
// wheel turns; s saves the next frame, as the guide binds it. A 400x300
// window, one sample a pixel, so colours are exact.
#include "zk.h"

using namespace zktoolkit;

namespace {

ZColor background(0, 0, 0);
bool wheeled = false;

} // namespace

void zktoolkit::loop() {
    background.glColor();
    drawRect(0, 0, (float)width(), (float)height());
    ZColor held = isMouseDown(kMouseLeft)     ? ZColor(1, 1, 1)
                  : isMouseDown(kMouseRight)  ? ZColor(1, 1, 0)
                  : isMouseDown(kMouseMiddle) ? ZColor(0, 1, 1)
                                              : ZColor(0.5f, 0.5f, 0.5f);
    held.glColor();
    drawRect(mouseX() - 10.0f, mouseY() - 10.0f, 20, 20);
    (wheeled ? ZColor(1, 0, 1) : ZColor(0, 0, 0)).glColor();
    drawRect(0, 0, 20, 20);
}

void zktoolkit::zktoolkit_keyDown(int key, int special) {
    if (!special && key == 'r') background = ZColor(1, 0, 0);
    if (!special && key == 'g') background = ZColor(0, 1, 0);
    if (special && key == kKeyF1) background = ZColor(0, 0, 1);
    if (!special && key == 's') saveNextFrame();
}

void zktoolkit::zktoolkit_mouseWheel(int, int) {
    wheeled = true;
}

int main(int argc, char** argv) {
    RunSettings settings;
    settings.windowWidth = 400;
    settings.windowHeight = 300;
    settings.samples = 0;
    settings.frameRate = 60;
    return run(argc, argv, settings);
}
