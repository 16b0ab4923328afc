#pragma once
// Plays the states of an AnimatorController on its own object: the current state's clip poses
// the object and its tracked descendants and fires its events as scaled time passes. Without a controller, or
// before one is set, it does nothing.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/graphics/animator_controller.h"

namespace engine {

class Animator : public Cloneable<Animator> {
public:
    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller) { SetController(std::move(controller)); }
    // A copy shares the controller and starts over in its first state.
    Animator(const Animator& o) : Cloneable(o), speed(o.speed) { SetController(o.controller_); }

    float speed = 1;  // playback rate of every state

    // Uses `controller`'s states, starting in its first one (posed from the next update).
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }

    // Enters `state` from its start and poses it at once, even if it is already current.
    // Throws std::invalid_argument when the controller has no such state.
    void Play(std::string_view state);
    bool HasState(std::string_view state) const;

    // The current state's name; empty with no controller.
    const std::string& currentState() const;
    bool IsInState(std::string_view state) const { return currentState() == state; }
    // Seconds into the current state's clip (a looping clip counts from its last start).
    float stateTime() const { return time_; }
    // How far the clip has played, 0 to 1; 1 for a state without a clip.
    float normalizedTime() const;

    // Every frame: advances the current state, then follows on to its next state if it ended.
    void Update() override;

private:
    const AnimatorState* state() const;
    void Enter(int index);
    void Advance(float dt);
    void Apply();

    AnimatorControllerPtr controller_;
    int current_ = -1;
    float time_ = 0;
    float firedUpTo_ = -1;  // events up to this clip time have been called; −1: none yet
};

}  // namespace engine
