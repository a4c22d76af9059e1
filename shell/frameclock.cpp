// The frame clock: what deltaTime() and elapsed() say, and when the next
// frame starts.
#include "shell/frameclock.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "shell/shell.h"

namespace zktoolkit {

namespace {

double targetFps = 0; // 0: frames follow zk_frameRate's delay

// The frame clock: the start of this frame and of the first one.
using Clock = std::chrono::steady_clock;
Clock::time_point frameStart, firstFrameStart;
double frameDelta = 0, sinceFirst = 0;

double secondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// One frame's length where frames do not run in real time.
double framePeriod() {
    return targetFps > 0 ? 1.0 / targetFps : frameRate / 1000.0;
}

} // namespace

void tickClock(bool first) {
    const Clock::time_point now = Clock::now();
    if (first) {
        firstFrameStart = now;
        frameDelta = framePeriod();
        sinceFirst = 0;
    } else if (haveGlutWindow) {
        frameDelta = secondsBetween(frameStart, now);
        sinceFirst = secondsBetween(firstFrameStart, now);
    } else {
        frameDelta = framePeriod();
        sinceFirst += frameDelta;
    }
    frameStart = now;
}

unsigned nextFrameDelay() {
    if (targetFps <= 0) return frameRate;
    const double left = 1.0 / targetFps - secondsBetween(frameStart, Clock::now());
    return left > 0 ? (unsigned)std::lround(left * 1000) : 0;
}

void resetFrameClock() {
    targetFps = 0;
    frameDelta = sinceFirst = 0;
}

void zk_frameRate(unsigned long ms) {
    frameRate = (uint32_t)ms;
    targetFps = 0;
}

void setTargetFrameRate(double fps) {
    if (!(fps >= 0 && fps <= 1000))
        throw std::invalid_argument("a target frame rate of " + std::to_string(fps) +
                                    " frames a second: give one from 0 to 1000");
    targetFps = fps;
}

double targetFrameRate() {
    return targetFps;
}

double deltaTime() {
    return frameDelta;
}

double elapsed() {
    return sinceFirst;
}

} // namespace zktoolkit
