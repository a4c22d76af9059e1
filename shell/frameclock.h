// The frame clock behind deltaTime() and elapsed(), and the delay the timer
// waits before the next frame (the target frame rate, else zk_frameRate's).
#pragma once

namespace zktoolkit {

// Starts a new frame's clock: measured in the window, one period each
// offscreen, so offscreen frames are the same in every run.
void tickClock(bool first);
// The delay before the next frame, in milliseconds: the rest of the target
// period, else zk_frameRate's delay.
unsigned nextFrameDelay();
// No target frame rate, the clock at zero (the state at start-up).
void resetFrameClock();

} // namespace zktoolkit
