#include "game/economy/player_inactive_notifications.h"

#include <chrono>
#include <ctime>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/math/color.h"
#include "game/config/con_var_binding.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "services/local_notifications.h"

namespace Tarnwick::Utils::Player {
namespace {

constexpr engine::Color kIconColor{1, 0, 0, 1};
constexpr const char* kIcon = "bell";

std::tm LocalNow() {
    const auto seconds = static_cast<std::time_t>(engine::WallClock::NowMillis() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// Milliseconds from now until hour:minute:00 local time, `days` calendar days from today. The
// span is real elapsed time, so a change to or from summer time in between still lands on the
// drawn local time.
std::chrono::milliseconds DelayUntil(std::int32_t days, int hour, int minute) {
    std::tm moment = LocalNow();
    moment.tm_mday += days;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    moment.tm_sec = 0;
    moment.tm_isdst = -1;  // whatever holds on that day
    const std::int64_t momentMillis = static_cast<std::int64_t>(std::mktime(&moment)) * 1000;
    return std::chrono::milliseconds(momentMillis - engine::WallClock::NowMillis());
}

void Schedule(services::LocalNotifications& service, const NotificationPacket& packet) {
    const int hour = engine::Random::Range(10, 12);
    const int minute = engine::Random::Range(0, 60);
    service.Schedule(DelayUntil(packet.Day, hour, minute), packet.Title, packet.Content, kIconColor, kIcon);
}

}  // namespace

void PlayerInactiveNotifications::SetupNotifications() {
    auto& service = services::LocalNotifications::Instance();
    // Also when switched off: a plan left from before (another build, a failed cancel) would
    // still call the player back.
    service.CancelAll();
    if (!Config::Settings::Instance().getBool(Config::Keys::kNotificationsEnabled)) return;
    for (const auto& packet : notifications) Schedule(service, packet);
}

void PlayerInactiveNotifications::Awake() {
    Config::ConVarBool& enabled = Config::FindConVarBool(Config::Keys::kNotificationsEnabled);
    conVar_ = &enabled;
    subscription_ = enabled.OnValueChange.Subscribe(
        [](Config::ConVar&, const Config::ConVarValue&, const Config::ConVarValue& now) {
            if (!std::get<bool>(now)) services::LocalNotifications::Instance().CancelAll();
        });
}

void PlayerInactiveNotifications::OnDestroy() {
    Config::UnsubscribeIfRegistered(Config::Keys::kNotificationsEnabled, conVar_, subscription_);
    conVar_ = nullptr;
    subscription_ = 0;
}

}  // namespace Tarnwick::Utils::Player
