#pragma once
// The built-in player's one finger. It turns a wanted move of the machine on the floor into
// finger movement on the screen, through the same gains the machine control applies, and
// re-grips near the screen's edge as a person would.
#include <memory>

#include "engine/input/finger_queue.h"
#include "engine/math/vector.h"

class PlayerController;
namespace engine {
class GameObject;
}

namespace autoplay {

class Hand {
public:
    // Feeds `fingers`, which the engine's input drains at the start of every frame.
    explicit Hand(std::shared_ptr<engine::FingerQueue> fingers) : fingers_(std::move(fingers)) {}

    // Before a frame: slide the finger so the machine moves by `floorMove` (x, z).
    void Push(const PlayerController& controller, engine::Vec2 floorMove);
    // Before a frame: put the finger down at `screen` (screen pixels), as to tap there.
    void Touch(engine::Vec2 screen);
    // Before a frame: put the finger down at the middle of an interface element; lifted in the
    // next frame, that is a click on it.
    void Tap(const engine::GameObject& element);
    // Before a frame: take the finger off the screen.
    void Lift();
    bool IsDown() const { return down_; }

private:
    std::shared_ptr<engine::FingerQueue> fingers_;
    engine::Vec2 position_{};
    bool down_ = false;
};

}  // namespace autoplay
