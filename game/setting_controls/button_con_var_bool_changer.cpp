/*
 * Awake ties the button to its variable and draws the first colour; after that a click redraws
 * only when FlipBoolSetting returns true.
 */
#include "game/setting_controls/button_con_var_bool_changer.h"

#include "game/setting_controls/bool_setting_button.h"

namespace Tarnwick::Utils::Helpers::Audio {

void Button_ConVarBoolChanger::Awake() {
    // Must come before Show, which dereferences ConVarOn without a check.
    BindBoolSettingButton(*this, "Button_ConVarBoolChanger", ConVarName, ConVarOn, Button);
    Show();
}

void Button_ConVarBoolChanger::ChangeAudioState() {
    if (FlipBoolSetting(ConVarOn)) Show();
}

void Button_ConVarBoolChanger::Show() {
    if (auto* shown = image.get()) shown->color = ConVarOn->getBool() ? Enabled : Disabled;
}

}  // namespace Tarnwick::Utils::Helpers::Audio
