#pragma once
// Where raw finger events come from: the window platform's queue (the mouse and touch screen)
// or a scripted finger in headless runs. The Input system drains every source once per frame.
#include <vector>

#include "engine/math/vector.h"

namespace engine {

struct FingerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    int fingerId = 0;
    Vec2 position{};  // screen pixels, origin bottom left
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Once per frame, at its start: appends the events since the last call, in order.
    // `now` is unscaled seconds since the engine started.
    virtual void Drain(double now, std::vector<FingerEvent>& out) = 0;
    // True once the source will never report again; the Input system then drops it.
    virtual bool Finished() const { return false; }
};

}  // namespace engine
