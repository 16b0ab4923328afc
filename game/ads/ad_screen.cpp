/*
 * Puts test ads on screen and tells their requester how they went. ad_ holds the full-screen ad
 * that is up, and its presence is the switch that the click listeners, Update and OnDestroy look
 * at. ShowFullScreen fills it and freezes the game through HoldGame; Update or a click on the
 * close button leads to End, which empties it, thaws the game through ReleaseGame and calls the
 * ended callback last. The banner strip is separate from all this and shares no state with it.
 */
#include "game/ads/ad_screen.h"

#include <cmath>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/banner_position.h"

namespace Tarnwick::Utils::Ads {

namespace {

std::string SecondsText(double seconds) {
    // Rounds up, so 4.2 seconds left read "5 s". The small subtraction absorbs floating-point
    // residue: 3.0000000001 gives 3, not 4.
    return std::to_string(static_cast<int>(std::ceil(seconds - 1e-9))) + " s";
}

}  // namespace

void AdScreen::Awake() {
    // The listeners capture a handle instead of this, so a click that comes after the screen is
    // gone resolves to null and does nothing.
    auto self = handle<AdScreen>();
    if (engine::Button* ad = adButton.get())
        ad->onClick.Subscribe([self] {
            if (AdScreen* screen = self.get(); screen && screen->ad_ && screen->events_.clicked)
                screen->events_.clicked();
        });
    if (engine::Button* close = closeButton.get())
        close->onClick.Subscribe([self] {
            if (AdScreen* screen = self.get(); screen && screen->ad_) screen->End(false);
        });
}

void AdScreen::ShowBanner(const std::string& placementName) {
    engine::GameObject* strip = banner.get();
    if (!strip) return;
    // This is 0 when the screen's height or density is unknown; the strip is then switched on
    // without any height.
    const auto height = static_cast<float>(BannerPosition::GetHeight());
    if (auto* rect = strip->GetComponent<engine::RectTransform>())
        rect->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {750, height});
    if (engine::Text* line = bannerLine.get()) line->text = "Test ad \xC2\xB7 " + placementName;
    strip->SetActive(true);
}

void AdScreen::ShowFullScreen(const services::FullScreenAd& ad, services::FullScreenEvents events) {
    // Must come before HoldGame below: ending the old ad restores the game's time scale, so the
    // new hold saves the real scale and not the 0 of the ad being replaced.
    if (ad_) End(false);
    ad_ = ad;
    events_ = std::move(events);
    elapsed_ = 0;
    const bool video = ad.format == services::AdFormat::RewardedVideo;
    if (engine::Text* t = title.get()) t->text = video ? "Test video ad" : "Test ad";
    if (engine::Text* p = placement.get()) p->text = ad.placement;
    ShowCountdown();
    if (engine::GameObject* overlay = fullScreen.get()) overlay->SetActive(true);
    HoldGame();
}

void AdScreen::Update() {
    if (!ad_) return;
    // A focus regained while the ad is up must not start the game under it.
    engine::Time::SetTimeScale(0);
    // Scaled time would add nothing here, as the scale was just set to 0, and the ad would never
    // end.
    if (!backgrounded_) elapsed_ += engine::Time::unscaledDeltaTime();
    // A 30 second ad ends at 30 for a viewer who stays and at 15 for one who does not. The 1e-6
    // lets a sum of frame times that falls just short count as complete.
    const double end = ad_->viewerStays ? ad_->seconds : ad_->seconds / 2;
    if (elapsed_ >= end - 1e-6) return End(ad_->viewerStays);
    ShowCountdown();
}

void AdScreen::ShowCountdown() {
    engine::Text* text = countdown.get();
    if (!text || !ad_) return;
    // Counts towards the full length even for a viewer who leaves halfway: a 30 second ad then
    // closes with about 15 s still showing.
    const std::string left = SecondsText(ad_->seconds - elapsed_);
    text->text =
        ad_->format == services::AdFormat::RewardedVideo ? "Reward in " + left : "Ad ends in " + left;
}

void AdScreen::End(bool watchedToEnd) {
    // The state is cleared and the game released before the callback runs, so a callback that
    // shows another ad finds a clean start and its hold is not undone afterwards.
    ad_.reset();
    auto events = std::exchange(events_, {});
    if (engine::GameObject* overlay = fullScreen.get()) overlay->SetActive(false);
    ReleaseGame();
    if (events.ended) events.ended(watchedToEnd);
}

void AdScreen::OnDestroy() {
    // Gives the game back only; the ended callback is not called on this path.
    if (ad_) ReleaseGame();
}

void AdScreen::HoldGame() {
    // Read before it is overwritten. A second hold with no release between would save 0, and the
    // game would stay frozen after the ad.
    timeScaleBefore_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    if (auto* audio = engine().GetSystem<engine::AudioSystem>()) audio->SetPaused(true);
}

void AdScreen::ReleaseGame() {
    engine::Time::SetTimeScale(timeScaleBefore_);
    if (auto* audio = engine().GetSystem<engine::AudioSystem>()) audio->SetPaused(false);
}

}  // namespace Tarnwick::Utils::Ads
