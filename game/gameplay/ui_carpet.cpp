/*
 * Writes the carpet's progress into the HUD widgets, skipping absent ones, and hands the finished
 * carpet to the popup.
 */
#include "game/gameplay/ui_carpet.h"

#include <string>

#include "game/gameplay/carpet_management.h"
#include "game/gameplay/popup_complete.h"

void UICarpet::CaptureStarColor() {
    // Must run while the star is unlit: after ShowStar it would record white, and HideStar would
    // change nothing.
    if (const auto* star = StarImage.get()) StarColor = star->color;
}

void UICarpet::SetManagement(CarpetManagement& management) {
    CaptureStarColor();
    Management = management.handle<CarpetManagement>();
}

void UICarpet::UpdatePercent(float percent) {
    const float fill = FillbarCurve.Evaluate(percent);
    for (auto* bar : {Fillbar.get(), Fillbar2.get()})
        if (bar) bar->fillAmount = fill;
}

void UICarpet::UpdateDescription(std::int32_t v) {
    // Counts from zero: v = 1 reads "2/3".
    if (auto* text = ProgressText.get()) text->text = std::to_string(v + 1) + "/3";
}

void UICarpet::ShowStar() {
    if (auto* star = StarImage.get()) star->color = engine::Color::White();
}

void UICarpet::HideStar() {
    if (auto* star = StarImage.get()) star->color = StarColor;
}

// Needs PopupComplete set and SetManagement called beforehand, since both handles are dereferenced
// unchecked.
void UICarpet::ShowPopup(std::int32_t stars) {
    PopupComplete->StartPopup(stars, *Management);
}
