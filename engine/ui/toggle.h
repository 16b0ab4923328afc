#pragma once
// An on/off switch. A click flips it and notifies; code sets it with or without notifying.
// `graphic` (the check mark or knob) is active exactly while the toggle is on.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace engine {

class GameObject;

class Toggle : public Cloneable<Toggle, Selectable> {
public:
    Handle<GameObject> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged only when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    // Shows the state once the builder has set the parts.
    void Start() override;
    void OnPointerClick(const PointerEvent& e) override;
    const char* WidgetName() const override { return "Toggle"; }

private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace engine
