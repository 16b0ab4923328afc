#pragma once
// Keeps the button on its object from being pressed for TimeDelay seconds of game time each
// time the object is shown, so a tap meant for the screen before cannot land on it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace Tarnwick::Pellamoor::Helpers::UI {

class ButtonDelay : public engine::Cloneable<ButtonDelay> {
public:
    float TimeDelay = 0;  // seconds the button stays disabled after the object is shown
    float Cooldown = 0;   // seconds since the object was last shown
    engine::Handle<engine::Button> me;

    // Once, when the component is created: finds the button and disables it.
    void Awake() override;
    // Each time the object is shown: disables the button and restarts the delay.
    void OnEnable() override;
    // Every frame: enables the button once more than TimeDelay has passed (the frame that does
    // so adds no time), else adds the frame's time.
    void Update() override;
    // Each time the object is hidden: the button is enabled again at once.
    void OnDisable() override;

private:
    void SetInteractable(bool on);
};

}  // namespace Tarnwick::Pellamoor::Helpers::UI
