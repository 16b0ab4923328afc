#pragma once
// The floating praise text of the cleaning stages ("Great", "Perfect"): ShowAnim writes the
// label and plays the "text_effect" state, whose key frames show and hide the parts.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/graphics/animator.h"
#include "engine/ui/text.h"

class BonusAnim : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> gameObjects;  // the parts of the effect
    engine::Handle<engine::Text> Text;                            // the praise label
    engine::Handle<engine::Animator> animator;                    // its own animation, when it has one

    // Once, when created: takes its animator and hides the effect.
    void Awake() override;

    // Shows `text` and plays the "text_effect" state.
    void ShowAnim(std::string_view text);
    // Called by the animation at its key frames.
    void ShowAll() { SetAllActive(true); }
    void HideAll() { SetAllActive(false); }

private:
    void SetAllActive(bool active);
};
