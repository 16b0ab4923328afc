/*
 * Holds colours in two forms and converts between them: To32 clamps and rounds each channel to a
 * byte, From32 maps 0 to 255 back onto 0 to 1.
 */
#pragma once
// Colours: floating point for materials and interface, 8-bit RGBA for texture pixels.
#include <cstdint>

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color32 To32() const {
        auto c = [](float v) {
            // Clamped before the cast, as a float outside the byte's range has no defined
            // conversion; adding 0.5 rounds, so 0.5 becomes 128 rather than 127.
            return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.f + 0.5f);
        };
        return {c(r), c(g), c(b), c(a)};
    }
    static constexpr Color From32(Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
    // t is not clamped, so values outside 0 to 1 extrapolate past a or b.
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
