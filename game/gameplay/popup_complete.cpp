#include "game/gameplay/popup_complete.h"

#include "engine/core/game_object.h"
#include "game/config/settings.h"
#include "game/gameplay/carpet_management.h"

void Popup_Complete::StartPopup(std::int32_t stars, CarpetManagement& management_) {
    management = management_.handle<CarpetManagement>();
    gameObject().SetActive(true);
    Stars = stars;
    const int level = Tarnwick::Utils::Config::Settings::Instance().getInt("player_carpet") + 1;
    Title = "Level " + std::to_string(level) + " Completed!";
}

void Popup_Complete::Close(std::int32_t /*multiplier*/) {
    management->NewCarpet();
    gameObject().SetActive(false);
}

bool Popup_Complete::IsOpen() const { return gameObject().activeSelf(); }
