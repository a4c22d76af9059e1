// A sketch for tests of the toolkit without the painter (test_zk): the
// application hooks call whatever the test puts here; empty ones do nothing.
#pragma once

#include <functional>

struct SketchHooks {
    std::function<void()> setup, loop;
    std::function<void(int)> pressed, released;
    std::function<void(int, int)> wheel;
    std::function<void(int, int)> keyDown, keyUp; // key, special
    std::function<void()> mouseDown, mouseUp;
};

// The hooks the next frames and events call; reset() empties them all.
SketchHooks& sketch();
void resetSketch();
