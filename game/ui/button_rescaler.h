#pragma once
// Pops a button: while pressed its scale follows OnClickCurve, after release OnBackCurve,
// each over TimeOfAnim seconds of game time. The last frame of an animation samples a little
// past the curve's end, and that scale stays until the next press.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"

namespace Tarnwick::Pellamoor::Helpers::UI {

enum class WorkStyle : std::int32_t {
    NORMAL = 0,   // the curve's value is the scale
    PERCENT = 1,  // the curve's value multiplies the scale the object had when created
};

enum class StateOfButton : std::int32_t { OnClick = 0, OnBack = 1, NONE = 2 };

class ButtonRescaler : public engine::Cloneable<ButtonRescaler> {
public:
    float TimeOfAnim = 0.1f;  // seconds of one animation
    WorkStyle Style = WorkStyle::NORMAL;
    engine::AnimationCurve OnClickCurve;  // scale over normalised time while pressed
    engine::AnimationCurve OnBackCurve;   // scale over normalised time after release
    StateOfButton state = StateOfButton::NONE;
    float time = 0;  // seconds since the current animation started
    bool isClicked = false;
    engine::Vec3 baseScale{1, 1, 1};

    // OnBackCurve while going back, OnClickCurve otherwise.
    const engine::AnimationCurve& GetCurve() const;

    // Once, when the component is created: remembers the local scale.
    void Awake() override;
    bool HandlesPointer() const override { return true; }
    // When the finger of a press here lifts: goes back, if this component saw the press.
    void OnPointerUp(const engine::PointerEvent&) override;
    // When a finger goes down on the object: the press animation starts over.
    void OnPointerDown(const engine::PointerEvent&) override;
    // Every frame: advances the current animation and sets the scale, or goes idle once the
    // animation's time has passed.
    void Update() override;
};

}  // namespace Tarnwick::Pellamoor::Helpers::UI
