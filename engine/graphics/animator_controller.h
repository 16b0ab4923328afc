#pragma once
// The states an Animator moves between, shared by every animator that uses them (as one
// asset serves all copies of a popup). A state may play a clip and may name the state that
// follows once its clip has played to the end.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/animation_clip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: a state that poses nothing
    std::string next;                           // entered when a clip that does not loop ends; empty: stay
};

class AnimatorController {
public:
    std::string name;

    // The first state added is the one an animator starts in. Names must be unique.
    AnimatorController& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip = nullptr,
                                 std::string next = {});
    // The state's index, or -1 when there is none of that name.
    int IndexOf(std::string_view stateName) const;
    const std::vector<AnimatorState>& states() const { return states_; }

private:
    std::vector<AnimatorState> states_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
