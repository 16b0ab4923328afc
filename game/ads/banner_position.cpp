/*
 * Works out the smart banner's height in interface units and raises the element by it, either on
 * the ad manager's announcement or at once in Awake if a banner is already up.
 */
#include "game/ads/banner_position.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reference_space.h"
#include "game/ads/ads_management.h"

namespace Tarnwick::Utils::Ads {

int BannerPosition::GetHeight() {
    const int height = engine::Application::ScreenHeight();
    const float dpi = engine::Application::ScreenDpi();
    if (height <= 0 || !(dpi > 0)) return 0;
    // Rounded as the platform's own rounding does, halves to the even neighbour.
    const float scale = std::nearbyint(dpi / 160.f);
    const auto h = static_cast<float>(height);
    // At 320 dpi the scale is 2, so a screen 1280 pixels high is over 800 but within 1440 and gets
    // 50, or 100 real pixels.
    const float banner = h <= scale * 400 ? 32.f : h <= scale * 720 ? 50.f : 90.f;
    return static_cast<int>(std::nearbyint(engine::kReferenceHeight / h * (scale * banner)));
}

void BannerPosition::Awake() {
    IAdsManagement& ads = AdsManagement::Instance(engine());
    ads.SubscribeBannerAdShowed([self = handle<BannerPosition>()] {
        if (BannerPosition* alive = self.get()) alive->AdReady();
    });
    // Subscribing alone would miss an announcement made before this element existed.
    if (ads.BannerIsShowed()) AdReady();
}

void BannerPosition::AdReady() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Up the screen is towards smaller y.
    const engine::Vec2 at = rect->AnchoredPosition();
    rect->SetAnchoredPosition({at.x, at.y - static_cast<float>(GetHeight() + kGap)});
}

}  // namespace Tarnwick::Utils::Ads
