#pragma once
// One finger on the screen as a frame sees it. Positions are screen pixels, origin bottom left.
#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved since the last frame
    Stationary,  // it is down and did not move since the last frame
    Ended,       // it was lifted this frame
    Canceled,    // the platform took it away (focus loss, too many fingers); treat as lifted
};

struct Touch {
    int fingerId = 0;  // stable while the finger is down; the mouse is finger 0
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};       // where the finger is this frame
    Vec2 deltaPosition{};  // movement since the last frame; zero when it began
    float deltaTime = 0;   // unscaled seconds since this touch last changed (began, moved or ended)
};

}  // namespace engine
