#pragma once
// Colour arithmetic on 8-bit pixels for the generators.
#include <algorithm>

#include "engine/math/color.h"

namespace content {

constexpr std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f);
}

// Brightens (f > 1) or darkens (f < 1) the colour, keeping its alpha.
constexpr engine::Color32 Shade(engine::Color32 c, float f) {
    return {ToByte(c.r * f), ToByte(c.g * f), ToByte(c.b * f), c.a};
}

// From a (t = 0) to b (t = 1), alpha included.
constexpr engine::Color32 Mix(engine::Color32 a, engine::Color32 b, float t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) { return ToByte(x + (y - x) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

constexpr float Smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace content
