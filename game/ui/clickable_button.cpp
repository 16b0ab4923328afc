/*
 * Turns a pointer click into a named message whose argument is the clicked object.
 */
#include "game/ui/clickable_button.h"

#include "game/ui/messages.h"

void ClickableButton::OnPointerClick(const engine::PointerEvent& e) {
    const char* message = nullptr;
    if (e.button == engine::PointerButton::Left)
        message = "OnLeftClickItem";
    else if (e.button == engine::PointerButton::Right)
        message = "OnRightClickItem";
    engine::GameObject* receiver = ui.get();
    // A button other than left or right leaves message null, so the click ends here.
    if (message && receiver) Tarnwick::Utils::Helpers::SendMessage(*receiver, message, gameObject());
}
