#include "game/gameplay/ui_carpet.h"

#include <string>

#include "game/gameplay/carpet_management.h"
#include "game/gameplay/popup_complete.h"

void UICarpet::SetManagement(CarpetManagement& management) {
    StarColor = StarImage;
    Management = management.handle<CarpetManagement>();
}

void UICarpet::UpdatePercent(float percent) {
    Fillbar = FillbarCurve.Evaluate(percent);
    Fillbar2 = Fillbar;
}

void UICarpet::UpdateDescription(std::int32_t v) { ProgressText = std::to_string(v + 1) + "/3"; }

void UICarpet::ShowPopup(std::int32_t stars) { PopupComplete->StartPopup(stars, *Management); }
