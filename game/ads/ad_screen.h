#pragma once
// The screen on which the local ad SDK shows its ads (services::AdDisplay): the banner strip
// along the bottom once a banner has loaded, and a full-screen overlay for an interstitial or a
// rewarded video, with a countdown and a close button. While the overlay is up the game's time
// and sound stand still; the countdown runs on unscaled time (simulated headless), and stands
// still too while the application is in the background.
//
// The overlay ends when its time has run (watched to the end), when the close button is pressed
// before that (closed early) or, for a viewer who does not stay, halfway (closed early). A tap
// on the ad itself is a click.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/ad_display.h"

namespace Tarnwick::Utils::Ads {

class AdScreen final : public engine::Component, public services::AdDisplay {
public:
    // Scene data, set when the screen is built.
    engine::Handle<engine::GameObject> banner;      // the strip, hidden until a banner loads
    engine::Handle<engine::Text> bannerLine;        // what the strip says
    engine::Handle<engine::GameObject> fullScreen;  // the overlay, hidden until an ad shows
    engine::Handle<engine::Text> title;             // what kind of ad it is
    engine::Handle<engine::Text> placement;         // the placement it was shown for
    engine::Handle<engine::Text> countdown;         // the seconds left
    engine::Handle<engine::Button> adButton;        // the ad itself
    engine::Handle<engine::Button> closeButton;     // closes the ad before its end

    // Shows the strip, as tall as the banner (BannerPosition::GetHeight).
    void ShowBanner(const std::string& placementName) override;
    // Shows the overlay and holds the game's time and sound until it ends; an overlay already
    // up ends first, closed early.
    void ShowFullScreen(const services::FullScreenAd& ad, services::FullScreenEvents events) override;
    bool IsShowingFullScreen() const { return ad_.has_value(); }

    // When created: joins the ad's and the close button's click listeners.
    void Awake() override;
    // Every frame while an ad is up: keeps the game held, counts down, ends it when its time is up.
    void Update() override;
    // In the background the countdown stands still.
    void OnApplicationPause(bool paused) override { backgrounded_ = paused; }
    // An ad still up gives the game its time and sound back.
    void OnDestroy() override;

private:
    void ShowCountdown();
    void End(bool watchedToEnd);
    void HoldGame();
    void ReleaseGame();

    std::optional<services::FullScreenAd> ad_;
    services::FullScreenEvents events_;
    double elapsed_ = 0;         // unscaled seconds the ad has been up
    float timeScaleBefore_ = 1;  // the game's time scale when the ad came up
    bool backgrounded_ = false;
};

}  // namespace Tarnwick::Utils::Ads
