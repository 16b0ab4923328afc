#pragma once
// The carpet's heads-up display: two completion bars, the stage counter ("2/3"), the stage star
// and the door to the completion popup. Its fields are the widgets of the HUD canvas, which the
// scene builds (see game/scenes/hud_builder.h).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class CarpetManagement;
class Popup_Complete;

class UICarpet : public engine::Component {
public:
    engine::Handle<engine::Image> Fillbar;   // first completion bar (a filled image)
    engine::Handle<engine::Image> Fillbar2;  // second bar, always equal to the first
    engine::Handle<engine::Text> ProgressText;
    engine::Handle<engine::Button> NextStage;  // the skip button; not read
    engine::Handle<engine::Image> StarImage;
    engine::AnimationCurve FillbarCurve =
        engine::AnimationCurve::Linear({{0, 0}, {1, 1}});  // fraction → fill
    engine::Handle<Popup_Complete> PopupComplete;
    engine::Handle<CarpetManagement> Management;
    engine::Color StarColor;  // the star's unlit colour, taken from StarImage

    // Once, when created: remembers the star's unlit colour.
    void Awake() override { CaptureStarColor(); }

    // Remembers the controller and, again, the star's unlit colour.
    void SetManagement(CarpetManagement& management);
    // Both bars show FillbarCurve(percent).
    void UpdatePercent(float percent);
    // The counter shows v + 1 of three stages.
    void UpdateDescription(std::int32_t v);
    void ShowStar();
    void HideStar();
    // Opens the completion popup with the carpet's stars.
    void ShowPopup(std::int32_t stars);

private:
    void CaptureStarColor();
};
