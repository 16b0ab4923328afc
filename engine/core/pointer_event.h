#pragma once
#include "engine/math/vector.h"

namespace engine {

// What a pointer notification tells a component.
struct PointerEvent {
    int pointerId = 0;  // finger id; the mouse is finger 0
    Vec2 position{};    // screen pixels, origin bottom left
    Vec2 delta{};       // movement since the last notification
};

}  // namespace engine
