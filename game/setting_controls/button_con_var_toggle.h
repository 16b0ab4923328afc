#pragma once
// An on/off toggle bound to a boolean setting: it shows the setting when created and writes
// every change the player makes back into it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/toggle.h"
#include "game/config/con_var.h"

namespace Tarnwick::Utils::Helpers::Audio {

class Button_ConVarToggle : public engine::Cloneable<Button_ConVarToggle> {
public:
    std::string ConVarName;                  // the ConVarBool bound
    Config::ConVarBool* ConVarOn = nullptr;  // found when created
    engine::Handle<engine::Toggle> toggle;

    // Once, when the component is created: finds the variable (an absent name or another kind
    // throws, and the component stays inert) and the toggle, shows the value without writing it
    // back, then follows the toggle's changes.
    void Awake() override;

    // The toggle's value change: sets the variable to it.
    void ChangeAudioState(bool isOn);
};

}  // namespace Tarnwick::Utils::Helpers::Audio
