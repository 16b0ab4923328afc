/*
 * Runs one end-of-carpet popup from opening to payment. StartPopup arms two flags and fills the
 * window; after that both buttons and both video answers lead to Close, the one place that pays.
 * collectable_ lets a single collection through per opening, and waitingForAd_ holds the taps back
 * while a video is pending. The level is read from the settings each time it is needed, so the
 * title and reward must be worked out before the next carpet starts.
 */
#include "game/gameplay/popup_complete.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "game/ads/ads_management.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/economy/cash_anim.h"
#include "game/economy/player_account.h"
#include "game/economy/text_mechanic.h"
#include "game/gameplay/carpet_management.h"
#include "game/ui/ui_manager.h"

namespace {
using Tarnwick::Utils::Ads::AdsManagement;
using Tarnwick::Utils::Helpers::UI::UIManager;
using Tarnwick::Utils::Player::PlayerAccount;

namespace Keys = Tarnwick::Utils::Config::Keys;

constexpr const char* kOpenState = "EndLvl";
constexpr const char* kIdleState = "NormalState_Complete";
constexpr std::int64_t kIncomePerLevel = 10;
constexpr std::int64_t kFirstIncome = 110;
constexpr std::int32_t kVideoMultiplier = 5;

std::int64_t PlayerCarpet() {
    return Tarnwick::Utils::Config::Settings::Instance().getInt(Keys::kPlayerCarpet);
}

// A missing animator or one without the state is skipped, so the popup also works without its
// animations.
void PlayIfThere(engine::Animator* animator, const char* state) {
    if (animator && animator->HasState(state)) animator->Play(state);
}

void ShowWindow(engine::GameObject& window) {
    if (auto* windows = UIManager::Instance(window.scene()))
        windows->GoToScreen(window);
    else
        window.SetActive(true);
}
}  // namespace

// Called from Start and StartPopup, since either may come first; an animator already set is kept.
void Popup_Complete::TakeAnimator() {
    if (animator) return;
    if (auto* own = GetComponent<engine::Animator>()) animator = own->handle<engine::Animator>();
}

// The callback holds a handle instead of `this`, so a click that outlives the popup finds null and
// does nothing.
void Popup_Complete::Listen(const engine::Handle<engine::Button>& button, void (Popup_Complete::*click)()) {
    if (auto* b = button.get())
        b->onClick.Subscribe([self = handle<Popup_Complete>(), click] {
            if (auto* popup = self.get()) (popup->*click)();
        });
}

void Popup_Complete::Start() {
    TakeAnimator();
    Listen(Button1x, &Popup_Complete::Click);
    Listen(Button5x, &Popup_Complete::Click5);
}

void Popup_Complete::OnDisable() {
    PlayIfThere(animator.get(), kIdleState);
}

void Popup_Complete::StartPopup(std::int32_t stars, CarpetManagement& management_) {
    TakeAnimator();
    // Decided once per opening: a video that becomes ready meanwhile does not light the button.
    if (auto* video = Button5x.get())
        video->interactable = AdsManagement::Instance(engine()).IsAvailableRewardAd(true);
    management = management_.handle<CarpetManagement>();
    // Armed before the window shows, and the wait of an earlier opening is dropped.
    collectable_ = true;
    waitingForAd_ = false;
    ShowWindow(gameObject());
    // With stars = 2, indices 0, 1 and 2 light up. The signed cast matters for a negative count:
    // compared unsigned, -1 would light them all.
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (auto* star = Stars[i].get()) star->SetActive(static_cast<std::int64_t>(i) <= stars);
    // In 64 bits: the largest level plus one does not fit an int.
    if (auto* title = Title.get())
        title->text = "Level " + std::to_string(PlayerCarpet() + 1) + " Completed!";
    if (auto* income = Income.get())
        income->text = "Reward: " + TextMechanic::FormatText(GetIncome(), true, -1);
    PlayIfThere(animator.get(), kOpenState);
}

// In 64 bits, so no saved level wraps the reward round to a negative amount; a damaged save's
// negative level earns nothing rather than costing cash.
float Popup_Complete::GetIncome() const {
    // Level 3 gives 3 * 10 + 110 = 140; level -20 gives -90, raised to 0.
    return static_cast<float>(std::max<std::int64_t>(PlayerCarpet() * kIncomePerLevel + kFirstIncome, 0));
}

void Popup_Complete::Click() {
    if (!waitingForAd_) Close(1);
}

void Popup_Complete::Click5() {
    if (!collectable_ || waitingForAd_) return;
    auto& ads = AdsManagement::Instance(engine());
    if (!ads.IsAvailableRewardAd(true)) return Close(1);
    // Before the request: the stand-by manager answers inside the call.
    waitingForAd_ = true;
    ads.ShowRewardAd(handle<Popup_Complete>().weak(), kAdRequest, true);
}

// The flag is cleared as it is read, so only the first answer to a request collects.
void Popup_Complete::OnAdWatched() {
    if (std::exchange(waitingForAd_, false)) Close(kVideoMultiplier);
}

void Popup_Complete::OnAdClosed() {
    if (std::exchange(waitingForAd_, false)) Close(1);
}

void Popup_Complete::Close(std::int32_t multiplier) {
    if (!collectable_) return;
    PlayerAccount* account = PlayerAccount::Instance(gameObject().scene());
    CarpetManagement* level = management.get();
    if (!account || !level)
        throw std::logic_error(std::string("Popup_Complete: no ") +
                               (account ? "level controller" : "PlayerAccount") +
                               " to collect the reward with; the popup stays open");
    // Cleared after the check that may throw, so a failed collection can be tried again, and
    // before the calls below, so a nested Close returns at once.
    collectable_ = false;
    // Read before the next carpet advances player_carpet: the amount the reward line shows.
    const float base = GetIncome();
    if (auto* coins = CashAnim::Instance(gameObject().scene()))
        coins->ShowAnim();
    else
        engine::Log::Error("Popup_Complete: the scene has no coin burst (CashAnim) to show");
    level->NewCarpet();
    // A base of 140 after a watched video goes in as 700, before any income bonus.
    const float real = account->GetRealIncome(base * static_cast<float>(multiplier), true, true);
    account->SetCash(real + account->Cash());
    if (auto* windows = UIManager::Instance(gameObject().scene()))
        windows->CloseWindow();
    else
        gameObject().SetActive(false);
    // Cleared while being read, so the next collection does not open the gift again unless it is
    // set anew.
    if (!std::exchange(startGift, false)) return;
    if (auto* gift = PopupGift.get())
        ShowWindow(*gift);
    else
        engine::Log::Error("Popup_Complete: startGift is set but there is no gift window (PopupGift)");
}

bool Popup_Complete::IsOpen() const {
    return gameObject().activeSelf();
}
