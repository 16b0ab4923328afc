#pragma once
// The rings that show a player where a stage's last dirt is. Once the stage reads 90 % or more
// and the finger has rested for 3 s (lifted, or down and still), soft pulsing rings mark up to
// three of the spots the stage's finder reports, largest first, on the carpet as the camera
// sees it. A ring fades when its spot is cleaned, all of them when the finger moves, the stage
// ends or falls below 90 %. The roller stage has none: its direction is its hint. The setting
// "dirt_hints_enabled" switches them off, and its change takes them away in that frame.
//
// Each ring is an object "DirtHint" under this component's object, an Image on the HUD canvas
// that lets presses through; it is active while it is shown (fading in or out included).
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "game/gameplay/dirt_spots.h"

class CarpetManagement;

class DirtHints : public engine::Cloneable<DirtHints> {
public:
    static constexpr float kShowFrom = 0.9f;  // completion from which the rings may show
    static constexpr float kRestSeconds = 3;  // game seconds without a moving finger
    static constexpr float kFadeInSeconds = 0.4f;
    static constexpr float kFadeOutSeconds = 0.5f;
    static constexpr float kPulseSeconds = 1.4f;  // one swell and settle
    static constexpr float kMinDiameter = 96;     // reference pixels: a speck still gets a ring
    static constexpr float kMaxDiameter = 460;
    static constexpr float kMaxStretch = 2.2f;  // an oval round a strip is at most this long

    engine::Handle<CarpetManagement> Management;            // whose stage the rings follow
    std::vector<engine::Handle<engine::GameObject>> Rings;  // the DirtHint objects, hidden
    engine::Color RingColor{1, 0.93f, 0.62f, 0.9f};         // at the top of a pulse

    // Every frame: follows the finger, the stage and the setting; lays the rings out and pulses them.
    void Update() override;

    // How many rings are shown now (fading ones included).
    int Shown() const;
    // The spot ring `i` marks (meaningful while it is shown).
    const DirtSpot& SpotOf(std::size_t i) const { return states_.at(i).spot; }

private:
    struct RingState {
        DirtSpot spot;
        float alpha = 0;  // 0..1, the fade
        bool leaving = false;
        bool shown = false;
    };

    bool FingerMoved() const;
    bool Wanted() const;
    void ShowSpots();
    void FollowSpots();
    void Fade(float dt);
    void Layout();
    void HideAll();
    void LeaveAll();

    std::vector<RingState> states_;
    float rest_ = 0;   // game seconds since the finger last moved
    float clock_ = 0;  // drives the pulse
};
