/*
 * Builds the ordered state list whose indices animators hold.
 */
#include "engine/graphics/animator_controller.h"

#include <stdexcept>

namespace engine {

AnimatorController& AnimatorController::AddState(std::string stateName,
                                                 std::shared_ptr<const AnimationClip> clip,
                                                 std::string next) {
    if (IndexOf(stateName) >= 0)
        throw std::invalid_argument("animator controller " + name + " already has a state " + stateName);
    // The next name is not checked here, so a state may name one added later. Adding can
    // reallocate the list, so pointers into it do not outlast this call.
    states_.push_back({std::move(stateName), std::move(clip), std::move(next)});
    return *this;
}

int AnimatorController::IndexOf(std::string_view stateName) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == stateName) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
