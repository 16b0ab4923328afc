#pragma once
// A button that counts the ads the player declined: each click adds one to skiped_ads.
// Showing a rewarded ad sets the count back to 0 (the ad manager).
#include "engine/core/component.h"

namespace Tarnwick::Utils::Helpers::UI {

class Button_IgnoreAd : public engine::Cloneable<Button_IgnoreAd> {
public:
    // Once, when the component is created: checks that skiped_ads is an integer setting
    // ("Not found ConVar : skiped_ads" otherwise) and that the object has a button, then joins
    // the button's click listeners. On either error it stays inert.
    void Awake() override;

    // The click: skiped_ads + 1 through the variable's own set, so its change event fires.
    static void IncrementCVar();
};

}  // namespace Tarnwick::Utils::Helpers::UI
