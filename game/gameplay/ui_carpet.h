#pragma once
// The carpet's heads-up display: two completion bars, the stage counter ("2/3"), the stage star
// and the door to the completion popup. Bars, label and star hold the values their interface
// elements show; with a canvas they are drawn along the top of the screen.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {
class Canvas2D;
class Engine;
}  // namespace engine

class CarpetManagement;
class Popup_Complete;

class UICarpet : public engine::Component {
public:
    float Fillbar = 0;                             // fill amount of the first completion bar
    float Fillbar2 = 0;                            // fill amount of the second bar, always equal to the first
    std::string ProgressText;                      // the stage counter
    engine::Color StarImage{0.5f, 0.5f, 0.5f, 1};  // colour of the stage star
    engine::AnimationCurve FillbarCurve =
        engine::AnimationCurve::Linear({{0, 0}, {1, 1}});  // fraction → fill
    engine::Handle<Popup_Complete> PopupComplete;          // the completion popup
    engine::Handle<CarpetManagement> Management;           // the level controller
    engine::Color StarColor;                               // the star's unlit colour

    // Once, when created: remembers the star's unlit colour.
    void Awake() override { StarColor = StarImage; }
    // Before the first frame: tells the input which screen points belong to the interface.
    void Start() override;
    // Every frame: draws the bar, its percent, the counter, the level and the star (gold when lit).
    void Update() override;
    // When destroyed: no point belongs to the interface any more.
    void OnDestroy() override;

    void SetManagement(CarpetManagement& management);
    void UpdatePercent(float percent);
    void UpdateDescription(std::int32_t v);
    void ShowStar() { StarImage = engine::Color::White(); }
    void HideStar() { StarImage = StarColor; }
    // Opens the completion popup with the carpet's stars.
    void ShowPopup(std::int32_t stars);

    // Whether a finger at `screen` presses the interface rather than the machine: the skip
    // button while shown, anywhere while the popup is open.
    bool IsOverUI(engine::Vec2 screen) const;
    // Whether a finger went down inside `screen` this frame.
    static bool Tapped(const engine::Engine& engine, engine::Rect screen);

    // The interface is laid out on a 750 x 1334 portrait screen, origin bottom left; the
    // screen keeps that shape, so one scale maps it.
    static constexpr float kLayoutWidth = 750, kLayoutHeight = 1334;
    // The colour of an earned star, on the bar and in the popup alike.
    static constexpr engine::Color kStarGold{1, 0.80f, 0.16f, 1};
    static float Scale();
    static engine::Rect ToScreen(engine::Rect layout);
    static int TextSize(float layoutPixels);

private:
    void DrawBar(engine::Canvas2D& canvas) const;
    void DrawLabels(engine::Canvas2D& canvas) const;
};
