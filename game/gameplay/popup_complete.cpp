#include "game/gameplay/popup_complete.h"

#include <cstdint>
#include <string>

#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/gameplay/carpet_management.h"
#include "game/ui/ui_manager.h"

namespace {
using Tarnwick::Utils::Helpers::UI::UIManager;

namespace Keys = Tarnwick::Utils::Config::Keys;

constexpr const char* kOpenState = "EndLvl";
constexpr const char* kIdleState = "NormalState_Complete";

void PlayIfThere(engine::Animator* animator, const char* state) {
    if (animator && animator->HasState(state)) animator->Play(state);
}
}  // namespace

void Popup_Complete::TakeAnimator() {
    if (animator) return;
    if (auto* own = GetComponent<engine::Animator>()) animator = own->handle<engine::Animator>();
}

void Popup_Complete::Start() {
    TakeAnimator();
    if (auto* button = Button1x.get())
        button->onClick.Subscribe([self = handle<Popup_Complete>()] {
            if (auto* popup = self.get()) popup->Click();
        });
}

void Popup_Complete::OnDisable() {
    PlayIfThere(animator.get(), kIdleState);
}

void Popup_Complete::StartPopup(std::int32_t stars, CarpetManagement& management_) {
    TakeAnimator();
    management = management_.handle<CarpetManagement>();
    if (auto* windows = UIManager::Instance())
        windows->GoToScreen(gameObject());
    else
        gameObject().SetActive(true);
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (auto* star = Stars[i].get()) star->SetActive(static_cast<std::int64_t>(i) <= stars);
    // In 64 bits: the largest level plus one does not fit an int.
    const std::int64_t level =
        std::int64_t{Tarnwick::Utils::Config::Settings::Instance().getInt(Keys::kPlayerCarpet)} + 1;
    if (auto* title = Title.get()) title->text = "Level " + std::to_string(level) + " Completed!";
    PlayIfThere(animator.get(), kOpenState);
}

void Popup_Complete::Close(std::int32_t /*multiplier*/) {
    management->NewCarpet();
    if (auto* windows = UIManager::Instance())
        windows->CloseWindow();
    else
        gameObject().SetActive(false);
}

bool Popup_Complete::IsOpen() const {
    return gameObject().activeSelf();
}
