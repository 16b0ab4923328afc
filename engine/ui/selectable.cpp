/*
 * Counts the pointers held on a widget and colours its target graphic from that count and the
 * interactable flag.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"

namespace engine {

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    for (const auto& c : gameObject().components())
        if (Graphic* g = AsGraphic(*c); g && !c->IsDestroyed()) return g;
    return nullptr;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    ++pressCount_;
    ApplyStateColor();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // A widget disabled and enabled again during a press gets the lift with its count already
    // zeroed.
    if (pressCount_ > 0) --pressCount_;
    ApplyStateColor();
}

void Selectable::OnDisable() {
    pressCount_ = 0;
    if (Graphic* g = target()) g->SetStateColor(Color::White());
}

void Selectable::ApplyStateColor() {
    Graphic* g = target();
    if (!g) return;
    g->SetStateColor(!interactable ? colors.disabled : isPressed() ? colors.pressed : colors.normal);
}

}  // namespace engine
