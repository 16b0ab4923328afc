/*
 * Blocks a button by counting frame time in Cooldown while the button's interactable flag is off.
 */
#include "game/ui/button_delay.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Tarnwick::Pellamoor::Helpers::UI {

void ButtonDelay::Awake() {
    if (auto* button = GetComponent<engine::Button>()) me = button->handle<engine::Button>();
    SetInteractable(false);
}

void ButtonDelay::OnEnable() {
    SetInteractable(false);
    Cooldown = 0;
}

void ButtonDelay::Update() {
    // The comparison is strict: with a TimeDelay of 0.5 and frames of 0.25, Cooldown reaches 0.75
    // on the third update and the fourth enables the button.
    if (Cooldown > TimeDelay && me && !me->interactable) {
        SetInteractable(true);
        return;
    }
    Cooldown += engine::Time::deltaTime();
}

void ButtonDelay::OnDisable() {
    SetInteractable(true);
}

void ButtonDelay::SetInteractable(bool on) {
    if (me) me->interactable = on;
}

}  // namespace Tarnwick::Pellamoor::Helpers::UI
