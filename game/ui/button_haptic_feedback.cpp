/*
 * Subscribes Feedback to the button's click through a handle, so a click that outlives the
 * component is ignored.
 */
#include "game/ui/button_haptic_feedback.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace Tarnwick::Vossgard::Helpers::UI {

void Button_HapticFeedback::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.Subscribe([self = handle<Button_HapticFeedback>()] {
        if (auto* feedback = self.get()) feedback->Feedback();
    });
}

}  // namespace Tarnwick::Vossgard::Helpers::UI
