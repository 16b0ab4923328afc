#pragma once
// Base of the widgets: something the player presses. It takes the pointer notifications (so a
// press on its object, or on a graphic below it, lands here) and shows its state on its target
// graphic's state colour: `colors.normal`, `colors.pressed` while a finger that went down on it
// is held, `colors.disabled` (greyed, half alpha) while not interactable. A non-interactable
// widget still catches the pointer; it only does nothing with it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"

namespace engine {

struct SelectableColors {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.6f, 0.6f, 0.6f, 0.5f};
};

class Selectable : public Cloneable<Selectable> {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  // null: the Graphic on this object
    SelectableColors colors;

    // The graphic showing the state, or null.
    Graphic* target() const;
    // A finger that went down on this widget is still held.
    bool isPressed() const { return pressCount_ > 0; }
    // interactable, and active and enabled.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    // Shows the state reached this frame (interactable may have changed in any update).
    void OnEndOfFrame() override { ApplyStateColor(); }
    void OnEnable() override { ApplyStateColor(); }
    // Forgets presses (their lifts will not reach a disabled widget) and clears the look.
    void OnDisable() override;

    // Whether a press here drags from its first movement instead of past the drag threshold.
    virtual bool DragsAtOnce() const { return false; }
    // The widget's name in the scene dump.
    virtual const char* WidgetName() const { return "Selectable"; }
    std::string DumpDetails() const override;

protected:
    void ApplyStateColor();

private:
    int pressCount_ = 0;
};

}  // namespace engine
