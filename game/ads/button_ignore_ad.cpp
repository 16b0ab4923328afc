/*
 * Adds one to the skiped_ads setting on each click of the button on the same object.
 */
#include "game/ads/button_ignore_ad.h"

#include "engine/ui/button.h"
#include "game/config/con_var_binding.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"

namespace Tarnwick::Utils::Helpers::UI {

void Button_IgnoreAd::Awake() {
    // The result is unused: the lookup is made for its error, which stops Awake before a listener
    // is attached.
    Config::FindConVarInteger(Config::Keys::kSkipedAds);
    auto& button = Config::RequireComponent<engine::Button>(*this, "Button_IgnoreAd", "Button");
    button.onClick.Subscribe([self = handle<Button_IgnoreAd>()] {
        // IncrementCVar is static and needs no component; the handle only keeps clicks from
        // counting once this one is gone.
        if (self) IncrementCVar();
    });
}

void Button_IgnoreAd::IncrementCVar() {
    // The registry's increment holds at the largest integer instead of wrapping.
    Config::Settings::Instance().IncrementConVar(Config::Keys::kSkipedAds);
}

}  // namespace Tarnwick::Utils::Helpers::UI
