#pragma once
// A push button: onClick is raised when a finger goes down and lifts on it (the left button,
// for a mouse) while it is interactable and active.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Cloneable<Button, Selectable> {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEvent& e) override;
    const char* WidgetName() const override { return "Button"; }
};

}  // namespace engine
