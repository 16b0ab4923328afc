/*
 * Plays a scale animation on press and another on release. The pointer handlers choose the state
 * and restart time; Update samples the matching curve until the time runs out.
 */
#include "game/ui/button_rescaler.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Tarnwick::Pellamoor::Helpers::UI {

const engine::AnimationCurve& ButtonRescaler::GetCurve() const {
    return state == StateOfButton::OnBack ? OnBackCurve : OnClickCurve;
}

void ButtonRescaler::Awake() {
    baseScale = transform().localScale();
}

void ButtonRescaler::OnPointerUp(const engine::PointerEvent&) {
    // A release without a press recorded here must not start the return animation.
    if (!isClicked) return;
    state = StateOfButton::OnBack;
    time = 0;
    isClicked = false;
}

void ButtonRescaler::OnPointerDown(const engine::PointerEvent&) {
    isClicked = true;
    state = StateOfButton::OnClick;
    time = 0;
}

void ButtonRescaler::Update() {
    // Ending leaves the last sampled scale in place.
    if (time > TimeOfAnim || state == StateOfButton::NONE) {
        state = StateOfButton::NONE;
        return;
    }
    time += engine::Time::deltaTime();
    // A zero duration would sample 0 / 0 on a frame of no time: such an animation is at its end.
    const float t = TimeOfAnim > 0 ? time / TimeOfAnim : 1.f;
    // The last sample can pass 1: with TimeOfAnim 0.2, time 0.19 and a frame of 0.02, t is 1.05.
    const float a = GetCurve().Evaluate(t);
    // NORMAL ignores the original scale; otherwise a base of (2, 1, 1) at 0.5 becomes (1, 0.5,
    // 0.5).
    transform().SetLocalScale(Style == WorkStyle::NORMAL ? engine::Vec3{a, a, a} : baseScale * a);
}

}  // namespace Tarnwick::Pellamoor::Helpers::UI
