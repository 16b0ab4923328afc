#pragma once
// Shapes as signed distances (negative inside) for the drawn art, in whatever unit the caller
// draws in, and the share of a pixel a shape covers when that unit is the pixel.
#include <algorithm>
#include <cmath>

#include "content/pixel_ops.h"

namespace content {

inline float Cover(float distance) {
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

inline float RoundedBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::abs(x - cx) - halfW + radius;
    const float qy = std::abs(y - cy) - halfH + radius;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
}

inline float Circle(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

// A thick line from (ax, ay) to (bx, by) with round ends.
inline float Capsule(float x, float y, float ax, float ay, float bx, float by, float radius) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - dx * t, py - dy * t) - radius;
}

// A four-pointed glint of `size` about (cu, cv): 1 at its heart, 0 away from its arms.
inline float Glint(float u, float v, float cu, float cv, float size) {
    const float dx = std::abs(u - cu) / size, dy = std::abs(v - cv) / size;
    const float arms = std::max(1 - dx - 8 * dy, 1 - dy - 8 * dx);
    return std::clamp(arms, 0.f, 1.f) * Smoothstep(1.2f, 0.f, std::hypot(dx, dy));
}

}  // namespace content
