#pragma once
// Hooks haptic feedback to the click of the button on its object. Only the iOS haptics
// package gives such feedback; on Android and the desktop Feedback does nothing.
#include "engine/core/component.h"
#include "game/ui/vibration.h"

namespace Tarnwick::Vossgard::Helpers::UI {

class Button_HapticFeedback : public engine::Cloneable<Button_HapticFeedback> {
public:
    // The strength of the iOS impact; not consulted here.
    Tarnwick::Utils::Helpers::ImpactFeedback FeedbackImpact =
        Tarnwick::Utils::Helpers::ImpactFeedback::Medium;

    // Once, when the component is created: Feedback joins the button's click listeners.
    void Awake() override;
    // On each click of the button: nothing on this platform.
    void Feedback() {}
};

}  // namespace Tarnwick::Vossgard::Helpers::UI
