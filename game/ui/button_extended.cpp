/*
 * Maps each pointer notification forwarded by the hooks base class to its public callback list.
 */
#include "game/ui/button_extended.h"

namespace Tarnwick::Utils::Helpers::UI {

void ButtonExtended::Raise(Slot slot) {
    // Stays null for a slot value outside the four cases, and nothing is then raised.
    engine::Event<>* list = nullptr;
    switch (slot) {
        case Slot::Down:
            list = &OnPointerDown;
            break;
        case Slot::Up:
            list = &OnPointerUp;
            break;
        case Slot::Select:
            list = &OnPointerSelect;
            break;
        case Slot::BeginDrag:
            list = &OnBeginDragHandler;
            break;
    }
    if (list && list->HasSubscribers()) list->Invoke();
}

}  // namespace Tarnwick::Utils::Helpers::UI
