#pragma once
// The interface is laid out in reference pixels of a 750 x 1334 portrait screen, origin top
// left, y down. The screen keeps that shape (the platforms letterbox it), so one scale maps
// reference pixels to screen pixels (origin bottom left, as touches).
#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/reference_screen.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

inline constexpr float kReferenceWidth = kReferenceScreenWidth, kReferenceHeight = kReferenceScreenHeight;

// Screen pixels per reference pixel.
inline float ReferenceScale() {
    return std::min(static_cast<float>(Application::ScreenWidth()) / kReferenceWidth,
                    static_cast<float>(Application::ScreenHeight()) / kReferenceHeight);
}

inline Vec2 ReferenceToScreen(Vec2 reference) {
    const float s = ReferenceScale();
    return {reference.x * s, (kReferenceHeight - reference.y) * s};
}

// A rect in reference pixels (top-left corner) as screen pixels (bottom-left corner).
inline Rect ReferenceRectToScreen(Rect r) {
    const float s = ReferenceScale();
    return {r.x * s, (kReferenceHeight - r.y - r.height) * s, r.width * s, r.height * s};
}

inline Vec2 ScreenToReference(Vec2 screen) {
    const float s = ReferenceScale();
    return {screen.x / s, kReferenceHeight - screen.y / s};
}

}  // namespace engine
