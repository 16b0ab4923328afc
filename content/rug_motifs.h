#pragma once
// Shapes that rug motifs are drawn from. Each returns a shape distance: below 1 inside, 1 on the
// outline, so that nested outlines are bands of the same value.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::motif {

// Fractional part, always in [0, 1).
inline float Frac(float v) {
    return v - std::floor(v);
}

// Offset from the nearest cell centre of a grid with the given spacing.
inline float Cell(float v, float spacing) {
    return (Frac(v / spacing + 0.5f) - 0.5f) * spacing;
}

// Snaps to knot rows of the given step, for the stair-stepped outlines of woven geometry.
inline float Step(float v, float step) {
    return std::round(v / step) * step;
}

// Lozenge with half-diagonals w and h.
inline float Diamond(float x, float y, float w, float h) {
    return std::abs(x) / w + std::abs(y) / h;
}

// Regular octagon of inner radius r.
inline float Octagon(float x, float y, float r) {
    float ax = std::abs(x), ay = std::abs(y);
    return std::max(std::max(ax, ay), (ax + ay) * 0.7071f) / r;
}

// Eight-pointed star of two overlapping squares, inner radius r at the notches.
inline float Star8(float x, float y, float r) {
    float ax = std::abs(x), ay = std::abs(y);
    return std::min(std::max(ax, ay), (ax + ay) * 0.7071f) / r;
}

// Flower of `petals` round petals reaching r; depth in (0, 1) sets how deep the notches cut.
inline float Rosette(float x, float y, float r, int petals, float depth) {
    float rad = std::sqrt(x * x + y * y);
    float lobe = std::abs(std::cos(std::atan2(y, x) * petals * 0.5f));
    return rad / (r * (1 - depth + depth * lobe));
}

// Triangle wave of period 1 between 0 (whole numbers) and 1 (halves).
inline float Tri(float v) {
    return 1 - std::abs(2 * Frac(v) - 1);
}

inline constexpr float kTurn = 2 * std::numbers::pi_v<float>;

}  // namespace content::motif
