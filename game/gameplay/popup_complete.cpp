#include "game/gameplay/popup_complete.h"

#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/canvas_2d.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/gameplay/carpet_management.h"
#include "game/gameplay/ui_carpet.h"

namespace {

namespace Keys = Tarnwick::Utils::Config::Keys;

using engine::Color;
using engine::Rect;

constexpr Rect kScreen{0, 0, UICarpet::kLayoutWidth, UICarpet::kLayoutHeight};
constexpr Rect kPanel{75, 400, 600, 540};
constexpr Rect kTitle{75, 800, 600, 100};
constexpr Rect kStarsRow{75, 560, 600, 180};
constexpr Rect kCollect{75, 430, 600, 90};
constexpr int kStarSlots = 3;
constexpr float kTitleSize = 46, kStarSize = 120, kCollectSize = 40;

constexpr Color kShade{0, 0, 0, 0.45f};
constexpr Color kPanelColor{0.13f, 0.18f, 0.30f, 0.96f};
constexpr Color kStarOff{0.38f, 0.43f, 0.54f, 1};
constexpr Color kCollectColor{1, 0.93f, 0.60f, 1};

}  // namespace

void Popup_Complete::Update() {
    if (auto* canvas = engine::Canvas2D::Of(engine())) Draw(*canvas);
    if (UICarpet::Tapped(engine(), UICarpet::ToScreen(kScreen))) Click();
}

void Popup_Complete::StartPopup(std::int32_t stars, CarpetManagement& management_) {
    management = management_.handle<CarpetManagement>();
    gameObject().SetActive(true);
    Stars = stars;
    // In 64 bits: the largest level plus one does not fit an int.
    const std::int64_t level =
        std::int64_t{Tarnwick::Utils::Config::Settings::Instance().getInt(Keys::kPlayerCarpet)} + 1;
    Title = "Level " + std::to_string(level) + " Completed!";
}

void Popup_Complete::Close(std::int32_t /*multiplier*/) {
    management->NewCarpet();
    gameObject().SetActive(false);
}

bool Popup_Complete::IsOpen() const {
    return gameObject().activeSelf();
}

void Popup_Complete::Draw(engine::Canvas2D& canvas) const {
    canvas.DrawRect(UICarpet::ToScreen(kScreen), kShade);
    canvas.DrawRect(UICarpet::ToScreen(kPanel), kPanelColor);
    canvas.DrawTextCentred(Title, UICarpet::ToScreen(kTitle), UICarpet::TextSize(kTitleSize), Color::White());
    const float slot = kStarsRow.width / kStarSlots;
    for (int i = 0; i < kStarSlots; ++i) {
        const Rect place{kStarsRow.x + slot * i, kStarsRow.y, slot, kStarsRow.height};
        canvas.DrawTextCentred("\u2605", UICarpet::ToScreen(place), UICarpet::TextSize(kStarSize),
                               i < Stars ? UICarpet::kStarGold : kStarOff);
    }
    canvas.DrawTextCentred("Tap to collect", UICarpet::ToScreen(kCollect), UICarpet::TextSize(kCollectSize),
                           kCollectColor);
}
