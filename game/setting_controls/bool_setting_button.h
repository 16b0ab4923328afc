#pragma once
// What the two buttons that flip a boolean setting share (Button_AudioChanger shows the value
// on a label, Button_ConVarBoolChanger by an image's colour): finding the variable and the
// button, and flipping the variable on a click. Each keeps its own field names.
#include <string>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "game/config/con_var.h"
#include "game/config/con_var_binding.h"

namespace Tarnwick::Utils::Helpers::Audio {

// Finds the variable named `name` (an absent name or another kind throws, and `self` stays
// inert) and the button on self's object, and has the button's clicks call
// self.ChangeAudioState() while self lives.
template <class T>
void BindBoolSettingButton(T& self, const char* kind, const std::string& name, Config::ConVarBool*& conVar,
                           engine::Handle<engine::Button>& button) {
    Config::ConVarBool& found = Config::FindConVarBool(name);
    auto& pressed = Config::RequireComponent<engine::Button>(self, kind, "Button");
    conVar = &found;
    button = pressed.template handle<engine::Button>();
    pressed.onClick.Subscribe([owner = self.template handle<T>()] {
        if (auto* changer = owner.get()) changer->ChangeAudioState();
    });
}

// Sets the variable to the opposite of its value; false when there is none to flip.
inline bool FlipBoolSetting(Config::ConVarBool* conVar) {
    if (!conVar) return false;
    conVar->setValue(!conVar->getBool());
    return true;
}

}  // namespace Tarnwick::Utils::Helpers::Audio
