/// \file
/// Easing functions: a time t from 0 to 1 turned into a progress from 0 to 1
/// that starts slowly (In), ends slowly (Out) or both (InOut). t outside
/// [0, 1] is clamped to it, so every function gives exactly 0 at t = 0 and
/// exactly 1 at t = 1; the InOut ones give 0.5 at t = 0.5. Elastic and Back
/// overshoot: their progress leaves [0, 1] between the ends.
#pragma once

namespace zktoolkit {

float easeInQuad(float t);
float easeOutQuad(float t);
float easeInOutQuad(float t);
float easeInCubic(float t);
float easeOutCubic(float t);
float easeInOutCubic(float t);
float easeInSine(float t);
float easeOutSine(float t);
float easeInOutSine(float t);
float easeInExpo(float t);
float easeOutExpo(float t);
float easeInOutExpo(float t);
float easeInElastic(float t);
float easeOutElastic(float t);
float easeInOutElastic(float t);
float easeInBack(float t);
float easeOutBack(float t);
float easeInOutBack(float t);

} // namespace zktoolkit
