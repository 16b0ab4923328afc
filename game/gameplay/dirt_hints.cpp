/*
 * Runs the hint rings as a small state machine, one RingState for each entry of Rings at the same
 * index. Update first decides from the finger, the setting and the stage whether rings start or
 * leave. It then ties the shown ones to the current spots, steps their fades and places them on
 * the screen. That order lets a ring that loses its spot begin to fade in the same frame, with
 * Layout drawing the new alpha. Starting and leaving only set flags; Fade ends a normal showing,
 * and HideAll cuts it short.
 */
#include "game/gameplay/dirt_hints.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reference_space.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/gameplay/carpet_management.h"
#include "game/gameplay/cleaning_rules.h"

namespace {

namespace Keys = Tarnwick::Utils::Config::Keys;

// Frame times summed in floats fall a hair short of a whole number of seconds.
constexpr float kFrameSlack = 1e-3f;

// Boxes are half open, so two that only share an edge do not overlap: columns 0 to 4 and 4 to 8
// have none in common.
bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

void DirtHints::Update() {
    const float dt = engine::Time::deltaTime();
    clock_ += dt;
    // Keeps one state per ring, since the loops below use the same index for both lists.
    states_.resize(Rings.size());
    // Switched off, the rings vanish without a fade. The rest starts again from zero, so switching
    // back on needs a full quiet spell first.
    if (!Tarnwick::Utils::Config::Settings::Instance().getBool(Keys::kDirtHintsEnabled)) {
        HideAll();
        rest_ = 0;
        return;
    }
    if (FingerMoved()) {
        rest_ = 0;
        LeaveAll();
    } else {
        rest_ += dt;
    }
    // Shown() counts fading rings too, so a new set waits until the last of the old one is gone.
    // With the slack, a rest summed to 2.9995 s already passes for 3 s.
    if (!Wanted())
        LeaveAll();
    else if (rest_ >= kRestSeconds - kFrameSlack && Shown() == 0)
        ShowSpots();
    FollowSpots();
    Fade(dt);
    Layout();
}

int DirtHints::Shown() const {
    return static_cast<int>(
        std::count_if(states_.begin(), states_.end(), [](const RingState& s) { return s.shown; }));
}

// A finger that goes down or moves is a player at work; one resting on the screen is not.
bool DirtHints::FingerMoved() const {
    // One moving touch among several is enough to reset the rest. Without an input system no
    // finger counts as moving, and the rest keeps growing.
    const auto* input = engine().GetSystem<engine::Input>();
    if (!input) return false;
    return std::any_of(input->touches().begin(), input->touches().end(), [](const engine::Touch& t) {
        return t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Moved;
    });
}

// A brush stage well on its way and not yet finishing.
bool DirtHints::Wanted() const {
    const CarpetManagement* m = Management.get();
    if (!m || !m->isStageActive || !m->cleaner) return false;
    const Cleaner& cleaner = *m->cleaner;
    using namespace CleaningRules;
    const std::int32_t stage = cleaner.GetStage();
    if (stage < kFirstStage || stage > kThirdStage || (stage == kThirdStage && !m->IsRounded())) return false;
    const float p = cleaner.GetPercent();
    return p >= kShowFrom && p < CleaningRules::kFinishAt;
}

// Call only when Wanted() holds, as Management and its cleaner are not checked again here. With
// fewer spots than rings, the later rings stay hidden.
void DirtHints::ShowSpots() {
    const auto spots = Management->cleaner->LargestSpots(Rings.size());
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // Alpha starts at 0, and the Fade later in the same frame takes the first step up.
        states_[i] = {spots[i], 0, false, true};
        if (auto* ring = Rings[i].get()) ring->SetActive(true);
    }
}

// A ring stays with what is left of its spot, and fades once nothing of it is left.
void DirtHints::FollowSpots() {
    if (Shown() == 0 || !Management || !Management->cleaner) return;
    const Cleaner& cleaner = *Management->cleaner;
    const auto& now = cleaner.Spots().Spots();
    const auto placement = cleaner.SpotPlacement();
    // Each spot goes to one ring. If a spot splits, its ring keeps the largest piece that overlaps
    // the old box; if two marked spots merge, the earlier ring takes the result and the other
    // leaves.
    std::vector<const MaskSpot*> taken;
    for (RingState& s : states_) {
        if (!s.shown || s.leaving) continue;
        const MaskSpot* left = nullptr;
        for (const MaskSpot& spot : now)  // largest first
            if (Overlap(spot.box, s.spot.mask.box) &&
                std::find(taken.begin(), taken.end(), &spot) == taken.end()) {
                left = &spot;
                break;
            }
        if (!left || !placement) {
            s.leaving = true;
            continue;
        }
        taken.push_back(left);
        // The new box becomes the one matched in the next frame, so a ring can follow its spot as
        // it shrinks step by step.
        if (!(*left == s.spot.mask)) s.spot = ToWorld(*left, *placement);
    }
}

void DirtHints::Fade(float dt) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        RingState& s = states_[i];
        if (!s.shown) continue;
        if (s.leaving) {
            // Linear from wherever alpha stands: a ring caught halfway in, at 0.5, is gone after
            // 0.25 s. Clearing the state also resets shown, which is what allows ShowSpots to run
            // again.
            s.alpha = std::max(0.f, s.alpha - dt / kFadeOutSeconds);
            if (s.alpha > 0) continue;
            s = {};
            if (auto* ring = Rings[i].get()) ring->SetActive(false);
        } else {
            s.alpha = std::min(1.f, s.alpha + dt / kFadeInSeconds);
        }
    }
}

// Each ring round its spot as the camera sees it, a little wider than the spot, swelling and
// brightening a little and settling again, the three out of step.
void DirtHints::Layout() {
    const engine::Camera* camera = engine::Camera::Main(engine());
    if (!camera) return;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const RingState& s = states_[i];
        engine::GameObject* ring = Rings[i].get();
        if (!s.shown || !ring) continue;
        const engine::Vec3 c = camera->WorldToScreenPoint(s.spot.centre);
        // A spot behind the camera has no usable screen position, so its ring keeps the last
        // placement.
        if (c.z <= 0) continue;
        const engine::Vec2 centre = engine::ScreenToReference({c.x, c.y});
        // The spot's half extents on the screen, from its edges' midpoints.
        engine::Vec2 half{};
        const engine::Vec3 halfX{s.spot.size.x / 2, 0, 0}, halfZ{0, 0, s.spot.size.y / 2};
        // All four edges are measured because perspective can make the near half look larger than
        // the far one; the widest offset on each axis wins.
        for (const engine::Vec3 edge : {halfX, halfX * -1.f, halfZ, halfZ * -1.f}) {
            const engine::Vec3 e = camera->WorldToScreenPoint(s.spot.centre + edge);
            const engine::Vec2 d = engine::ScreenToReference({e.x, e.y}) - centre;
            half = {std::max(half.x, std::abs(d.x)), std::max(half.y, std::abs(d.y))};
        }
        // Round a speck, an oval round a strip, never flatter than kMaxStretch.
        engine::Vec2 size{std::clamp(half.x * 2.6f + 40, kMinDiameter, kMaxDiameter),
                          std::clamp(half.y * 2.6f + 40, kMinDiameter, kMaxDiameter)};
        // For half extents of 200 by 10 the clamps give 460 by 96, and this raises the short side
        // to 460 / 2.2, about 209.
        size = {std::max(size.x, size.y / kMaxStretch), std::max(size.y, size.x / kMaxStretch)};
        const float phase = clock_ / kPulseSeconds + static_cast<float>(i) / 3.f;
        // Swell runs from 0 to 1 and back once per phase unit; scale then goes from 1 to 1.1 and
        // opacity from 55 % to 100 % of the faded colour.
        const float swell = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * phase);
        if (auto* rect = ring->GetComponent<engine::RectTransform>())
            rect->Place({0, 0}, {0.5f, 0.5f}, centre, size);
        const float scale = 1 + 0.1f * swell;
        ring->transform().SetLocalScale({scale, scale, 1});
        if (auto* image = ring->GetComponent<engine::Image>()) {
            // Starts from RingColor every frame, so the alpha factors do not pile up.
            engine::Color color = RingColor;
            color.a *= s.alpha * (0.55f + 0.45f * swell);
            image->color = color;
        }
    }
}

void DirtHints::HideAll() {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        states_[i] = {};
        if (auto* ring = Rings[i].get(); ring && ring->activeSelf()) ring->SetActive(false);
    }
}

void DirtHints::LeaveAll() {
    for (RingState& s : states_) s.leaving = s.leaving || s.shown;
}
