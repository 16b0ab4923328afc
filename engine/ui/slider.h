#pragma once
// A horizontal slider, value 0..1. A press sets the value from the finger's place across the
// slider's rect and the value follows the finger while it is held. fillRect is stretched from
// the left to the value and handleRect is centred on it (their anchors are set).
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Cloneable<Slider, Selectable> {
public:
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to 0..1; raises onValueChanged only when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    // Shows the state once the builder has set the parts.
    void Start() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    bool DragsAtOnce() const override { return true; }
    const char* WidgetName() const override { return "Slider"; }

private:
    void FollowPointer(const PointerEvent& e);
    void PlaceParts();
    float value_ = 0;
};

}  // namespace engine
