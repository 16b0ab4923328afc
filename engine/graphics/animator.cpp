/*
 * Runs one state at a time by its index in the shared controller. Update adds scaled time through
 * Advance, which wraps loops, has Apply pose the object and fire events, and then may follow the
 * state's next name. Enter resets the index, time and event mark together, so those three always
 * describe the same state.
 */
#include "engine/graphics/animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    // Cleared first so that a null or empty controller leaves no state and an old index is never
    // used on a new list.
    current_ = -1;
    if (controller_ && !controller_->states().empty()) Enter(0);
}

bool Animator::HasState(std::string_view state) const {
    return controller_ && controller_->IndexOf(state) >= 0;
}

void Animator::Play(std::string_view state) {
    int index = controller_ ? controller_->IndexOf(state) : -1;
    if (index < 0)
        throw std::invalid_argument("animator on " + gameObject().name + " has no state " +
                                    std::string(state));
    Enter(index);
    Apply();
}

const std::string& Animator::currentState() const {
    static const std::string none;
    const AnimatorState* s = state();
    return s ? s->name : none;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = state();
    float len = s && s->clip ? s->clip->length() : 0.f;
    // A length of 0 is never divided by and reads as fully played.
    return len > 0 ? std::min(1.f, time_ / len) : 1.f;
}

void Animator::Update() {
    if (state()) Advance(Time::deltaTime() * speed);
}

const AnimatorState* Animator::state() const {
    return current_ >= 0 ? &controller_->states()[current_] : nullptr;
}

void Animator::Enter(int index) {
    current_ = index;
    time_ = 0;
    firedUpTo_ = -1;
}

void Animator::Advance(float dt) {
    int index = current_;
    const AnimatorState& s = *state();
    float len = s.clip ? s.clip->length() : 0.f;
    bool loops = s.clip && s.clip->loop && len > 0;
    time_ += dt;
    if (loops && time_ > len) {
        // Finish the cycle's events, then start the next cycle.
        s.clip->FireEvents(gameObject(), firedUpTo_, len);
        // With length 1, going from 0.9 to 1.2 fires up to 1.0, then carries on at 0.2 with the
        // mark reset so events near 0 fire again.
        time_ = std::fmod(time_, len);
        firedUpTo_ = -1;
    }
    Apply();
    // An event may have changed the state; then that change stands.
    if (current_ == index && !loops && time_ >= len && !s.next.empty()) Play(s.next);
}

void Animator::Apply() {
    const AnimatorState& s = *state();
    if (!s.clip) return;
    float t = std::min(time_, s.clip->length());
    s.clip->Sample(gameObject(), t);
    float after = firedUpTo_;
    // Moved before the events fire: an event may call Play, which resets the mark, and a later
    // write would overwrite the new state's value.
    firedUpTo_ = t;
    s.clip->FireEvents(gameObject(), after, t);
}

}  // namespace engine
