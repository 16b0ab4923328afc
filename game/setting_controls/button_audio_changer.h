#pragma once
// A button that switches a boolean setting (sound, music, vibration, notifications) and says
// on its label which way it stands.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/config/con_var.h"

namespace Tarnwick::Utils::Helpers::Audio {

class Button_AudioChanger : public engine::Cloneable<Button_AudioChanger> {
public:
    std::string ConVarName;  // the ConVarBool switched
    std::string TextEnabled;
    std::string TextDisabled;
    engine::Handle<engine::Text> TextButton;  // shows TextEnabled or TextDisabled
    Config::ConVarBool* AudioON = nullptr;    // found when created
    engine::Handle<engine::Button> AudioButton;

    // Once, when the component is created: finds the variable (an absent name or another kind
    // throws, and the component stays inert) and the button, takes the button's clicks and
    // shows the value.
    void Awake() override;

    // The button's click: sets the variable to the opposite of its value, then shows it.
    void ChangeAudioState();

private:
    void Show();
};

}  // namespace Tarnwick::Utils::Helpers::Audio
