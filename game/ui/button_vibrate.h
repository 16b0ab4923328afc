#pragma once
// A short buzz on each click of the button on its object (when the player has vibration on).
#include "engine/core/component.h"
#include "game/ui/vibration.h"

class Button_Vibrate : public engine::Cloneable<Button_Vibrate> {
public:
    // The strength of the iOS impact; it does not change the vibration on Android.
    Tarnwick::Utils::Helpers::ImpactFeedback feedback = Tarnwick::Utils::Helpers::ImpactFeedback::Medium;

    // Once, when the component is created: the buzz joins the button's click listeners.
    void Awake() override;

private:
    // The one click handler every such button shares.
    static void Vibrate();
};
