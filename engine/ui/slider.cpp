/*
 * Keeps a value in 0..1 and shows it through the x anchors of the fill and the handle. Presses and
 * drags become a fraction of the slider's laid-out width and go through SetValue, so they raise
 * onValueChanged just as a call from code does.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

namespace {
float Clamp01(float v) {
    return v >= 0 ? std::min(v, 1.f) : 0.f;
}  // NaN gives 0
}  // namespace

void Slider::SetValue(float v) {
    v = Clamp01(v);
    // Compared after clamping, so setting 1.5 on a full slider raises nothing.
    if (v == value_) return;
    SetValueWithoutNotify(v);
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp01(v);
    PlaceParts();
}

void Slider::Start() {
    PlaceParts();
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    FollowPointer(e);
}

void Slider::OnDrag(const PointerEvent& e) {
    FollowPointer(e);
}

void Slider::FollowPointer(const PointerEvent& e) {
    if (!IsInteractable() || e.button != PointerButton::Left) return;
    const Rect r = FrameOf(gameObject()).world();
    if (r.width <= 0) return;
    // With the rect at x 100 and 200 wide, a finger at 150 gives 0.25; places outside the rect
    // clamp to an end.
    SetValue((e.referencePosition.x - r.x) / r.width);
}

void Slider::PlaceParts() {
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = value_;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = value_;
}

}  // namespace engine
