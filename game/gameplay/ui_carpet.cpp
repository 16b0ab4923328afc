#include "game/gameplay/ui_carpet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/graphics/canvas_2d.h"
#include "engine/input/input.h"
#include "game/gameplay/carpet_management.h"
#include "game/gameplay/popup_complete.h"

namespace {

using engine::Color;
using engine::Rect;

constexpr Rect kPanel{0, 1144, 750, 190};
constexpr Rect kBar{40, 1170, 600, 56};
constexpr float kBarInset = 5;
constexpr Rect kStar{650, 1162, 72, 72};
constexpr engine::Vec2 kLevelAt{40, 1250};
constexpr float kCounterRight = 710;
constexpr float kLabelSize = 44, kPercentSize = 34, kStarSize = 64;
// What the counter shows until the controller first writes it (at the end of the first stage).
constexpr const char* kFirstCounter = "1/3";

constexpr Color kPanelColor{0.08f, 0.11f, 0.20f, 0.55f};
constexpr Color kBarBack{0.03f, 0.05f, 0.10f, 0.85f};
constexpr Color kBarFill{0.33f, 0.84f, 0.47f, 1};
constexpr Color kStarOff{0.55f, 0.58f, 0.66f, 0.7f};

}  // namespace

void UICarpet::Start() {
    auto* input = engine().GetSystem<engine::Input>();
    if (!input) return;
    input->SetPointerOverUITest([self = handle<UICarpet>()](engine::Vec2 screen) {
        const UICarpet* ui = self.get();
        return ui && ui->IsOverUI(screen);
    });
}

void UICarpet::Update() {
    engine::Canvas2D* canvas = engine::Canvas2D::Of(engine());
    if (!canvas) return;
    canvas->DrawRect(ToScreen(kPanel), kPanelColor);
    DrawBar(*canvas);
    DrawLabels(*canvas);
}

void UICarpet::OnDestroy() {
    if (auto* input = engine().GetSystem<engine::Input>()) input->SetPointerOverUITest({});
}

void UICarpet::SetManagement(CarpetManagement& management) {
    StarColor = StarImage;
    Management = management.handle<CarpetManagement>();
}

void UICarpet::UpdatePercent(float percent) {
    Fillbar = FillbarCurve.Evaluate(percent);
    Fillbar2 = Fillbar;
}

void UICarpet::UpdateDescription(std::int32_t v) {
    ProgressText = std::to_string(v + 1) + "/3";
}

void UICarpet::ShowPopup(std::int32_t stars) {
    PopupComplete->StartPopup(stars, *Management);
}

bool UICarpet::IsOverUI(engine::Vec2 screen) const {
    if (const auto* popup = PopupComplete.get(); popup && popup->IsOpen()) return true;
    const auto* management = Management.get();
    return management && management->ButtonShown() && CarpetManagement::ButtonRect().Contains(screen);
}

bool UICarpet::Tapped(const engine::Engine& engine, Rect screen) {
    const auto* input = engine.GetSystem<engine::Input>();
    if (!input) return false;
    return std::ranges::any_of(input->touches(), [&](const engine::Touch& t) {
        return t.phase == engine::TouchPhase::Began && screen.Contains(t.position);
    });
}

float UICarpet::Scale() {
    return std::min(engine::Application::ScreenWidth() / kLayoutWidth,
                    engine::Application::ScreenHeight() / kLayoutHeight);
}

Rect UICarpet::ToScreen(Rect layout) {
    const float s = Scale();
    return {layout.x * s, layout.y * s, layout.width * s, layout.height * s};
}

int UICarpet::TextSize(float layoutPixels) {
    return std::max(1, static_cast<int>(std::lround(layoutPixels * Scale())));
}

void UICarpet::DrawBar(engine::Canvas2D& canvas) const {
    const float fill = std::clamp(Fillbar, 0.f, 1.f);
    const Rect inner{kBar.x + kBarInset, kBar.y + kBarInset, (kBar.width - 2 * kBarInset) * fill,
                     kBar.height - 2 * kBarInset};
    canvas.DrawRect(ToScreen(kBar), kBarBack);
    if (fill > 0) canvas.DrawRect(ToScreen(inner), kBarFill);
    canvas.DrawTextCentred(std::to_string(static_cast<int>(fill * 100)) + " %", ToScreen(kBar),
                           TextSize(kPercentSize), Color::White());
}

void UICarpet::DrawLabels(engine::Canvas2D& canvas) const {
    const float s = Scale();
    if (const auto* management = Management.get())
        canvas.DrawText(management->LevelCounter, kLevelAt * s, TextSize(kLabelSize), Color::White());
    const std::string counter = ProgressText.empty() ? kFirstCounter : ProgressText;
    const int size = TextSize(kLabelSize);
    const float width = canvas.MeasureText(counter, size).x;
    canvas.DrawText(counter, {kCounterRight * s - width, kLevelAt.y * s}, size, Color::White());
    const bool lit = StarImage == Color::White();
    canvas.DrawTextCentred("\u2605", ToScreen(kStar), TextSize(kStarSize), lit ? kStarGold : kStarOff);
}
