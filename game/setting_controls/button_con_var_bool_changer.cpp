#include "game/setting_controls/button_con_var_bool_changer.h"

#include "game/config/con_var_binding.h"

namespace Tarnwick::Utils::Helpers::Audio {

void Button_ConVarBoolChanger::Awake() {
    Config::ConVarBool& conVar = Config::FindConVarBool(ConVarName);
    auto& button = Config::RequireComponent<engine::Button>(*this, "Button_ConVarBoolChanger", "Button");
    ConVarOn = &conVar;
    Button = button.handle<engine::Button>();
    button.onClick.Subscribe([self = handle<Button_ConVarBoolChanger>()] {
        if (auto* changer = self.get()) changer->ChangeAudioState();
    });
    Show();
}

void Button_ConVarBoolChanger::ChangeAudioState() {
    if (!ConVarOn) return;
    ConVarOn->setValue(!ConVarOn->getBool());
    Show();
}

void Button_ConVarBoolChanger::Show() {
    if (auto* shown = image.get()) shown->color = ConVarOn->getBool() ? Enabled : Disabled;
}

}  // namespace Tarnwick::Utils::Helpers::Audio
