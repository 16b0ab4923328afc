/*
 * Flips a boolean setting on a click and shows its state on a label, once Awake has bound both.
 */
#include "game/setting_controls/button_audio_changer.h"

#include "game/setting_controls/bool_setting_button.h"

namespace Tarnwick::Utils::Helpers::Audio {

void Button_AudioChanger::Awake() {
    BindBoolSettingButton(*this, "Button_AudioChanger", ConVarName, AudioON, AudioButton);
    Show();
}

void Button_AudioChanger::ChangeAudioState() {
    // Without a variable nothing flips, and Show, which dereferences it, is skipped.
    if (FlipBoolSetting(AudioON)) Show();
}

void Button_AudioChanger::Show() {
    if (auto* label = TextButton.get()) label->text = AudioON->getBool() ? TextEnabled : TextDisabled;
}

}  // namespace Tarnwick::Utils::Helpers::Audio
