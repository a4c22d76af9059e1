/// \file
/// Easing functions: a time t from 0 to 1 turned into a progress from 0 to 1
/// that starts slowly (In), ends slowly (Out) or both (InOut). t outside
/// [0, 1] is clamped to it, so every function gives exactly 0 at t = 0 and
/// exactly 1 at t = 1; the InOut ones give 0.5 at t = 0.5. Elastic and Back
/// overshoot: their progress leaves [0, 1] between the ends.
#pragma once

namespace zktoolkit {

/// \addtogroup colour
/// @{

/// Easing by t squared, starting slowly.
float easeInQuad(float t);
/// Easing by t squared, ending slowly.
float easeOutQuad(float t);
/// Easing by t squared, starting and ending slowly.
float easeInOutQuad(float t);
/// Easing by t cubed, starting slowly.
float easeInCubic(float t);
/// Easing by t cubed, ending slowly.
float easeOutCubic(float t);
/// Easing by t cubed, starting and ending slowly.
float easeInOutCubic(float t);
/// Easing by a quarter sine wave, starting slowly.
float easeInSine(float t);
/// Easing by a quarter sine wave, ending slowly.
float easeOutSine(float t);
/// Easing by a quarter sine wave, starting and ending slowly.
float easeInOutSine(float t);
/// Easing by a power of two, starting slowly.
float easeInExpo(float t);
/// Easing by a power of two, ending slowly.
float easeOutExpo(float t);
/// Easing by a power of two, starting and ending slowly.
float easeInOutExpo(float t);
/// Easing by a spring that overshoots and settles, starting slowly.
float easeInElastic(float t);
/// Easing by a spring that overshoots and settles, ending slowly.
float easeOutElastic(float t);
/// Easing by a spring that overshoots and settles, starting and ending slowly.
float easeInOutElastic(float t);
/// Easing by a pull back past the start, starting slowly.
float easeInBack(float t);
/// Easing by a pull back past the start, ending slowly.
float easeOutBack(float t);
/// Easing by a pull back past the start, starting and ending slowly.
float easeInOutBack(float t);

/// @}

} // namespace zktoolkit
