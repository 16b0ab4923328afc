/*
 * Subscribes a static handler, so a click needs no component instance; an object without a button
 * gets no listener.
 */
#include "game/ui/button_vibrate.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

void Button_Vibrate::Awake() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Subscribe(&Button_Vibrate::Vibrate);
}

void Button_Vibrate::Vibrate() {
    Tarnwick::Utils::Helpers::Vibration::Short();
}
