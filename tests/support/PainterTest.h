// A painter driven through the toolkit's input callbacks, for tests of what
// the user's strokes and keys do: strokes dragged frame by frame, keys with
// modifiers as the window reports them, and the picture a frame draws before
// its drip phases.
#pragma once

#include <cstdint>
#include <vector>

#include "app/Global.h"
#include "tests/support/GLFixture.h"
#include "shell/ZInputEvent.h"
#include "shell/input.h"
#include "shell/shell.h"

class PainterTest : public GLTest {
  protected:
    // The painter after its first loop, at w x h.
    static Global& startPainter(int w = 640, int h = 400) {
        useSize(w, h);
        _execute_frame();
        _execute_frame(); // the first loop, on grey
        return *instance;
    }
    // A stroke from (x0, y0) moving by (dx, dy) a frame for `frames` frames.
    static void stroke(int x0, int y0, int dx, int dy, int frames, int button = 0) {
        mouseFunc(button, 0, x0, y0);
        for (int i = 0; i < frames; i++) {
            mouseMotionFunc(x0 + dx * i, y0 + dy * i);
            _execute_frame();
        }
        mouseFunc(button, 1, x0 + dx * frames, y0 + dy * frames);
    }
    // A key pressed with modifiers (ZInputEvent::kShift, kCtrl), handed to the
    // callbacks as a window event with them would be.
    static void press(int key, int modifiers = 0) {
        zktoolkit::deliverInputEvent(
            ZInputEvent::keyDown(zktoolkit::framesRun(), key, 0, 0, 0, modifiers));
    }
    // One real frame whose drip phases draw nothing: the drips are removed
    // just before it (one spawned in it is drawn only in the next). What it
    // shows is the picture the frame draws before its drip phases.
    static std::vector<uint8_t> pictureBeforeDrips() {
        instance->killAllDrops();
        _execute_frame();
        return readRGB();
    }
};
