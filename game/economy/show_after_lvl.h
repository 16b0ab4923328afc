#pragma once
// Keeps its object hidden until the player's level ("player_lvl") reaches Level, then shows it
// for good: a later drop of the level does not hide it again.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/config/con_var.h"

namespace Tarnwick::Utils::Helpers::UI {

class ShowAfterLvl : public engine::Cloneable<ShowAfterLvl> {
public:
    std::int32_t Level = 0;  // the level from which the object is shown
    // "player_lvl", found when created. Each component finds it for itself: a handle kept for the
    // whole process would outlive a registry built again.
    Config::ConVarInteger* PlayerLvl = nullptr;

    ShowAfterLvl() = default;
    explicit ShowAfterLvl(std::int32_t level) : Level(level) {}
    // A copy waits for the same level once it is created itself.
    ShowAfterLvl(const ShowAfterLvl& o) : Cloneable(o), Level(o.Level) {}

    // Once, when the component is created: finds the variable (an absent name or another kind
    // throws, and the object keeps the visibility it was placed with). At or above Level the
    // component removes itself and the object stays as placed; below, it hides the object and
    // follows the variable.
    void Awake() override;
    // Once, when the component is destroyed: stops following the variable.
    void OnDestroy() override;

    // The variable's change event: from Level on, shows the object, stops following and removes
    // the component (at the end of the frame).
    void PlayerLvl_OnValueChange(Config::ConVar& conVar, const Config::ConVarValue& oldValue,
                                 const Config::ConVarValue& newValue);

private:
    void StopFollowing();

    engine::SubscriptionId subscription_ = 0;  // 0 when not following
};

}  // namespace Tarnwick::Utils::Helpers::UI
