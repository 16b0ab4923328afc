#pragma once
// The completion popup at the end of a carpet: the stars earned, the level just finished and
// its reward, and two ways to collect. Button1x pays the reward once; Button5x, interactable
// only when a rewarded video was ready as the popup opened, plays one and pays five times the
// reward once it was watched to the end (once, if closed early). Collecting plays the coin
// burst, starts the next carpet, pays the reward into the account (doubled while the income
// bonus runs) and closes the popup through the window stack; the gift window follows the first
// collection when startGift is set. While open, its dim covers the screen and takes every press.
//
// Each opening pays once: taps while the video plays and answers that come after the popup
// closed do nothing.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/graphics/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/reward_ad_request.h"

class CarpetManagement;

class Popup_Complete : public engine::Component, public Tarnwick::Utils::Ads::RewardAdRequest {
public:
    // The rewarded video's label in analytics.
    static constexpr const char* kAdRequest = "Popup Complete";

    std::vector<engine::Handle<engine::GameObject>> Stars;  // star images, index 0 first
    engine::Handle<engine::Button> Button5x;                // five times the reward after a video
    engine::Handle<engine::Button> Button1x;                // the reward once
    engine::Handle<engine::Text> Income;                    // "Reward: <sprite=0> 110"
    engine::Handle<engine::Text> Title;                     // "Level N Completed!"
    engine::Handle<engine::GameObject> PopupGift;           // opened after collecting when startGift is set
    engine::Handle<engine::Text> GiftPercent;               // the gift window's; not written here
    engine::Handle<engine::Image> GiftFillbar;              // the gift window's; not written here
    engine::Handle<engine::Animator> animator;              // on the popup's own object
    bool startGift = false;                                 // scene data; cleared once the gift window opened
    engine::Handle<CarpetManagement> management;            // given by StartPopup

    // Once, before its first frame: takes its animator and listens to both buttons.
    void Start() override;
    // Each time it is hidden: back to the idle pose, so the next opening starts from there.
    void OnDisable() override;

    // Opens the popup as a window: Button5x interactable exactly when a video is ready now,
    // star i shown when i <= stars (the last stage's star is not counted yet), the title and
    // the reward line of the carpet being finished, then the "EndLvl" pop-in.
    void StartPopup(std::int32_t stars, CarpetManagement& management);
    // The base reward of the carpet being played: player_carpet x 10 + 110, never below 0.
    float GetIncome() const;
    // Button1x: collects once.
    void Click();
    // Button5x: plays a rewarded video when one is ready and waits for its answer; without one,
    // collects once at once.
    void Click5();
    // The video's answers: five times the reward when watched to the end, once when closed early.
    void OnAdWatched() override;
    void OnAdClosed() override;
    // Collects `multiplier` times the reward: the coin burst, the next carpet, the payment, the
    // windows closed, then the gift window. Does nothing unless the popup is open and not yet
    // collected. With no account to pay into it throws std::logic_error before anything changes;
    // a missing coin burst is logged and the reward is still paid.
    void Close(std::int32_t multiplier);

    bool IsOpen() const;
    // Button5x was tapped and the video's answer has not come yet.
    bool IsWaitingForAd() const { return waitingForAd_; }

private:
    void TakeAnimator();
    void Listen(const engine::Handle<engine::Button>& button, void (Popup_Complete::*click)());

    bool collectable_ = false;   // opened by StartPopup and not collected since
    bool waitingForAd_ = false;  // a rewarded video was asked for and has not answered
};
