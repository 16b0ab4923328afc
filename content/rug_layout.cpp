/*
 * Sets the proportions of the two rug forms and maps texture coordinates to rug units. Locate
 * fills in the distance from the outline and the position along it, and BorderPhase turns the
 * latter into motif repeats.
 */
#include "content/rug_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/rounded_outline.h"

namespace content {

namespace {
constexpr float kFringe = 0.055f;
constexpr float kTurn = 2 * std::numbers::pi_v<float>;
}  // namespace

RugFrame RugFrame::Square(float aspect) {
    return {RugForm::Square, aspect / 2 - kFringe, 0.5f, kFringe, 0.f, aspect};
}

RugFrame RugFrame::Rounded() {
    return {RugForm::Rounded, kRoundedRadius, kRoundedRadius, 0.f, kRoundedRadius, 1.f};
}

RugPoint Locate(const RugFrame& frame, float u, float v) {
    RugPoint p{};
    p.x = (u - 0.5f) * frame.aspect;
    p.y = v - 0.5f;
    p.radius = std::sqrt(p.x * p.x + p.y * p.y);
    float a = std::atan2(p.y, p.x) / kTurn;
    p.angle01 = a < 0 ? a + 1 : a;
    if (frame.form == RugForm::Rounded) {
        p.edge = frame.radius - p.radius;
        p.perimeter = kTurn * frame.radius;
        return p;
    }
    float toEnd = frame.halfX - std::abs(p.x), toSide = frame.halfY - std::abs(p.y);
    p.edge = std::min(toEnd, toSide);
    // The nearer side decides the direction, so motifs switch axis on the corner's diagonal.
    p.along = toEnd < toSide ? p.y : p.x;
    return p;
}

float BorderPhase(const RugPoint& p, float period) {
    if (p.perimeter <= 0) return p.along / period;
    // Rounding avoids a cut motif at the wrap: 3.016 / 0.07 = 43.08 gives 43 repeats.
    float repeats = std::max(1.f, std::round(p.perimeter / period));
    return p.angle01 * repeats;
}

}  // namespace content
