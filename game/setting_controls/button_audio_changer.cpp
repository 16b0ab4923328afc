#include "game/setting_controls/button_audio_changer.h"

#include "game/config/con_var_binding.h"

namespace Tarnwick::Utils::Helpers::Audio {

void Button_AudioChanger::Awake() {
    Config::ConVarBool& conVar = Config::FindConVarBool(ConVarName);
    auto& button = Config::RequireComponent<engine::Button>(*this, "Button_AudioChanger", "Button");
    AudioON = &conVar;
    AudioButton = button.handle<engine::Button>();
    button.onClick.Subscribe([self = handle<Button_AudioChanger>()] {
        if (auto* changer = self.get()) changer->ChangeAudioState();
    });
    Show();
}

void Button_AudioChanger::ChangeAudioState() {
    if (!AudioON) return;
    AudioON->setValue(!AudioON->getBool());
    Show();
}

void Button_AudioChanger::Show() {
    if (auto* label = TextButton.get()) label->text = AudioON->getBool() ? TextEnabled : TextDisabled;
}

}  // namespace Tarnwick::Utils::Helpers::Audio
