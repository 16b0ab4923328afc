#pragma once
#include "engine/math/vector.h"

namespace engine {

// Touches and the mouse's left button are Left.
enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// What a pointer notification tells a component.
struct PointerEvent {
    int pointerId = 0;         // finger id; the mouse is finger 0
    Vec2 position{};           // screen pixels, origin bottom left
    Vec2 referencePosition{};  // interface reference pixels, origin top left (engine/ui/reference_space.h)
    Vec2 delta{};              // screen-pixel movement since the last notification of this press
    PointerButton button = PointerButton::Left;
};

}  // namespace engine
