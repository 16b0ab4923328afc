#pragma once
// A button that switches a boolean setting and shows which way it stands by the colour of an
// image.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/config/con_var.h"

namespace Tarnwick::Utils::Helpers::Audio {

class Button_ConVarBoolChanger : public engine::Cloneable<Button_ConVarBoolChanger> {
public:
    std::string ConVarName;  // the ConVarBool switched
    engine::Color Enabled = engine::Color::White();
    engine::Color Disabled = engine::Color::White();
    engine::Handle<engine::Image> image;     // coloured Enabled or Disabled
    Config::ConVarBool* ConVarOn = nullptr;  // found when created
    engine::Handle<engine::Button> Button;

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
