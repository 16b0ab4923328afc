/*
 * A click goes through SetIsOn to SetIsOnWithoutNotify, so listeners of onValueChanged run with
 * the new state already stored and the graphic already switched to match.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::Start() {
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEvent& e) {
    if (IsInteractable() && e.button == PointerButton::Left) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (GameObject* g = graphic.get()) g->SetActive(isOn_);
}

}  // namespace engine
