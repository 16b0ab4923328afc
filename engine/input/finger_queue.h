#pragma once
// The input source a platform feeds as its events arrive (the left mouse button as finger 0,
// touch-screen fingers by id). Events wait here until the next frame starts.
#include "engine/input/input_source.h"

namespace engine {

class FingerQueue : public InputSource {
public:
    void FingerDown(int fingerId, Vec2 position) { Push(FingerEvent::Kind::Down, fingerId, position); }
    void FingerMove(int fingerId, Vec2 position) { Push(FingerEvent::Kind::Move, fingerId, position); }
    void FingerUp(int fingerId, Vec2 position) { Push(FingerEvent::Kind::Up, fingerId, position); }
    void FingerCancel(int fingerId, Vec2 position) { Push(FingerEvent::Kind::Cancel, fingerId, position); }

    void Drain(double now, std::vector<FingerEvent>& out) override;

private:
    void Push(FingerEvent::Kind kind, int fingerId, Vec2 position) {
        events_.push_back({kind, fingerId, position});
    }

    std::vector<FingerEvent> events_;
};

}  // namespace engine
