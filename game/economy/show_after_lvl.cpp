/*
 * Decides once at creation whether to retire or to hide the object and wait for the level's change
 * event. The event handler and OnDestroy both end the wait through StopFollowing.
 */
#include "game/economy/show_after_lvl.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/config/con_var_binding.h"
#include "game/config/settings_keys.h"

namespace Tarnwick::Utils::Helpers::UI {

namespace Keys = Config::Keys;

void ShowAfterLvl::Awake() {
    Config::ConVarInteger& level = Config::FindConVarInteger(Keys::kPlayerLvl);
    PlayerLvl = &level;
    if (level.getInt() >= Level) {
        engine().Destroy(*this);
        return;
    }
    // The callback holds a handle, not a bare pointer, so a component already destroyed is not
    // called.
    subscription_ = level.OnValueChange.Subscribe(
        [self = handle<ShowAfterLvl>()](Config::ConVar& cv, const Config::ConVarValue& o,
                                        const Config::ConVarValue& n) {
            if (auto* gate = self.get()) gate->PlayerLvl_OnValueChange(cv, o, n);
        });
    // Hidden last: if finding the variable or subscribing throws, the object is not left hidden
    // with nothing to show it.
    gameObject().SetActive(false);
}

void ShowAfterLvl::OnDestroy() {
    StopFollowing();
}

void ShowAfterLvl::PlayerLvl_OnValueChange(Config::ConVar&, const Config::ConVarValue&,
                                           const Config::ConVarValue& newValue) {
    if (std::get<std::int32_t>(newValue) < Level) return;
    // Destroy only takes effect at the end of the frame; unsubscribing now keeps a second level
    // change in the same frame from running this again.
    StopFollowing();
    engine().Destroy(*this);
    gameObject().SetActive(true);
}

void ShowAfterLvl::StopFollowing() {
    Config::UnsubscribeIfRegistered(Keys::kPlayerLvl, PlayerLvl, subscription_);
    subscription_ = 0;
}

}  // namespace Tarnwick::Utils::Helpers::UI
