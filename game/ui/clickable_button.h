#pragma once
// Forwards clicks on its object to `ui` as messages: "OnLeftClickItem" for the left button
// (and every touch), "OnRightClickItem" for the right one, each with this object as the
// argument. Other buttons send nothing. No component of the game receives them.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class ClickableButton : public engine::Cloneable<ClickableButton> {
public:
    engine::Handle<engine::GameObject> ui;  // receives the messages; none: nothing is sent

    bool HandlesPointer() const override { return true; }
    // When a finger (or mouse button) went down and lifted on the object.
    void OnPointerClick(const engine::PointerEvent& e) override;
};
