#pragma once
// Lifts an interface element above the banner: each time a banner is announced as showing, the
// element moves up by the banner's height and 10 more. Nothing moves it back.
#include "engine/core/component.h"

namespace Tarnwick::Utils::Ads {

class BannerPosition final : public engine::Cloneable<BannerPosition> {
public:
    // The gap kept between the banner and the element.
    static constexpr int kGap = 10;

    // The banner's height in the interface's units (reference pixels), for this screen's
    // density and height in pixels (engine::Application): a smart banner is 32, 50 or 90
    // density-independent pixels tall as the screen is at most 400, 720 or more of them. The
    // density's scale and the result are rounded half to even; 0 without a density or height.
    static int GetHeight();

    // When created: follows OnBannerAdShowed of the ad manager; moves at once when a banner is
    // already showing.
    void Awake() override;
    // Moves the element up by GetHeight() + kGap; it keeps its x, so an element off the centre
    // line (the shop button in the corner) does not jump sideways.
    void AdReady();
};

}  // namespace Tarnwick::Utils::Ads
