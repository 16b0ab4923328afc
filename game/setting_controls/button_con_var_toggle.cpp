/*
 * Copies the variable into the toggle once at creation; from then on values flow only the other
 * way, from the toggle into the variable.
 */
#include "game/setting_controls/button_con_var_toggle.h"

#include "game/config/con_var_binding.h"

namespace Tarnwick::Utils::Helpers::Audio {

void Button_ConVarToggle::Awake() {
    Config::ConVarBool& conVar = Config::FindConVarBool(ConVarName);
    auto& found = Config::RequireComponent<engine::Toggle>(*this, "Button_ConVarToggle", "Toggle");
    // Stored only after both lookups have returned, so a throw in either leaves ConVarOn null and
    // ChangeAudioState does nothing.
    ConVarOn = &conVar;
    toggle = found.handle<engine::Toggle>();
    // Before subscribing, so showing the value writes nothing back.
    found.SetIsOn(conVar.getBool());
    found.onValueChanged.Subscribe([self = handle<Button_ConVarToggle>()](bool isOn) {
        if (auto* bound = self.get()) bound->ChangeAudioState(isOn);
    });
}

void Button_ConVarToggle::ChangeAudioState(bool isOn) {
    if (ConVarOn) ConVarOn->setValue(isOn);
}

}  // namespace Tarnwick::Utils::Helpers::Audio
