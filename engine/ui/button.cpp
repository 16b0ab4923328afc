/*
 * Raises onClick for a left click, testing interactability when the click arrives.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent& e) {
    if (IsInteractable() && e.button == PointerButton::Left) onClick.Invoke();
}

}  // namespace engine
