#pragma once
// The carpet's heads-up display: two completion bars, the stage counter ("2/3"), the stage star
// and the door to the completion popup. Bars, label and star hold the values their interface
// elements show.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"

class CarpetManagement;
class Popup_Complete;

class UICarpet : public engine::Component {
public:
    float Fillbar = 0;                          // fill amount of the first completion bar
    float Fillbar2 = 0;                         // fill amount of the second bar, always equal to the first
    std::string ProgressText;                   // the stage counter
    engine::Color StarImage{0.5f, 0.5f, 0.5f, 1};  // colour of the stage star
    engine::AnimationCurve FillbarCurve = engine::AnimationCurve::Linear({{0, 0}, {1, 1}});  // fraction → fill
    engine::Handle<Popup_Complete> PopupComplete;  // the completion popup
    engine::Handle<CarpetManagement> Management;   // the level controller
    engine::Color StarColor;                       // the star's unlit colour

    // Once, when created: remembers the star's unlit colour.
    void Awake() override { StarColor = StarImage; }

    void SetManagement(CarpetManagement& management);
    void UpdatePercent(float percent);
    void UpdateDescription(std::int32_t v);
    void ShowStar() { StarImage = engine::Color::White(); }
    void HideStar() { StarImage = StarColor; }
    // Opens the completion popup with the carpet's stars.
    void ShowPopup(std::int32_t stars);
};
