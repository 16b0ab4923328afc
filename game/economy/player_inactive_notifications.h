#pragma once
// Calls the player back after some days away: each time the game goes to the background (the
// game scene subscribes it to the save scheduler's focus loss) it makes a fresh plan, one local
// notification per entry, its Day days ahead at a random time of the late morning.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/config/con_var.h"

namespace Tarnwick::Utils::Player {

struct NotificationPacket {
    std::int32_t Day = 0;  // how many days from now the notification is due
    std::string Title;     // notification title
    std::string Content;   // notification text
};

class PlayerInactiveNotifications : public engine::Cloneable<PlayerInactiveNotifications> {
public:
    // Scene data, scheduled in this order.
    std::vector<NotificationPacket> notifications;

    // Called when the game loses focus: cancels every notification of the game and, while
    // "notifications_enabled" is on, schedules one per entry, due Day days ahead at a local
    // time from 10:00 to 11:59. Errors of the notification service propagate and end the plan.
    void SetupNotifications();

    // When created: follows "notifications_enabled", so switching it off cancels what is
    // planned at once (a player's "off" must hold even if the game never goes to the
    // background again); switched on, the next trip to the background plans as usual.
    void Awake() override;
    // Ends the subscription: the variable outlives the scene.
    void OnDestroy() override;

private:
    const Config::ConVar* conVar_ = nullptr;  // checked against the registry before use
    engine::SubscriptionId subscription_ = 0;
};

}  // namespace Tarnwick::Utils::Player
