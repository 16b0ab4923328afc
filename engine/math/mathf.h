/*
 * Scalar helpers for easing values; Lerp clamps t here, so 1.5 gives the result of 1.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine::mathf {

constexpr float Clamp01(float v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Returning target itself once within reach prevents overshoot and lands on it exactly.
inline float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target
                                                  : current + std::copysign(maxDelta, target - current);
}

}  // namespace engine::mathf
