#pragma once
// Where the local ad SDK shows its ads: a banner along the bottom of the screen and full-screen
// ads over the game. On a phone the SDK draws them itself; here the game's window does
// (Tarnwick::Utils::Ads::AdScreen, on the interface toolkit). Main thread only.
#include <functional>
#include <string>

#include "services/ad_mediation.h"

namespace services {

struct FullScreenAd {
    AdFormat format;        // Interstitial or RewardedVideo
    std::string placement;  // as the game asked for it
    double seconds;         // how long it runs
    bool viewerStays;       // false: the viewer closes it halfway
};

// What becomes of a full-screen ad, told by the display.
struct FullScreenEvents {
    std::function<void()> clicked;                 // the viewer tapped the ad itself
    std::function<void(bool watchedToEnd)> ended;  // once, when it has gone from the screen
};

class AdDisplay {
public:
    virtual ~AdDisplay() = default;
    // A banner has loaded: it stays along the bottom of the screen from now on.
    virtual void ShowBanner(const std::string& placement) = 0;
    // Shows `ad` over the game until it has run its time or the viewer closes it; then `events`
    // ended, with true only when it ran its whole time.
    virtual void ShowFullScreen(const FullScreenAd& ad, FullScreenEvents events) = 0;
};

}  // namespace services
