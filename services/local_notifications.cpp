/*
 * Keeps scheduled notifications in memory and mirrors them to a JSON file. Schedule and CancelAll
 * change the pending list, then call WritePlan, which converts the complete list again and
 * replaces the document. Due times stay epoch milliseconds in memory and become local time text
 * only while writing.
 */
#include "services/local_notifications.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "engine/core/clock.h"
#include "services/service_files.h"

namespace services {
namespace {

// Local time with its offset from UTC ("2023-11-14T10:42:00+01:00"), as the player would read it.
std::string LocalIsoTime(std::int64_t millis) {
    // Rounds down rather than toward zero, so times before 1970 land in the right second: -1 ms
    // gives 0 - 1 = -1, while -1000 ms stays -1.
    const auto seconds = static_cast<std::time_t>(millis / 1000 - (millis % 1000 < 0 ? 1 : 0));
    std::tm local{};
    localtime_r(&seconds, &local);
    // The sign is printed apart from the size: -210 minutes becomes '-', 210 / 60 = 03 and 210 %
    // 60 = 30, and -30 still shows its minus.
    const long offsetMinutes = local.tm_gmtoff / 60;
    const long offset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

std::string HexColor(engine::Color color) {
    const auto c = color.To32();
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

nlohmann::ordered_json ToJson(const ScheduledNotification& n) {
    return {{"id", n.id},
            {"due_ms", n.dueMillis},
            {"due", LocalIsoTime(n.dueMillis)},
            {"title", n.title},
            {"text", n.text},
            {"small_icon", n.smallIcon},
            {"small_icon_color", HexColor(n.smallIconColor)}};
}

}  // namespace

template <>
std::shared_ptr<LocalNotifications> ServiceSlot<LocalNotifications>::MakeLocal() {
    return std::make_shared<LocalNotificationPlan>();
}

void LocalNotificationPlan::CancelAll() {
    pending_.clear();
    WritePlan();
}

int LocalNotificationPlan::Schedule(std::chrono::milliseconds delay, const std::string& title,
                                    const std::string& text, engine::Color smallIconColor,
                                    const std::string& smallIcon) {
    // Checked first, so a refused call uses up no id and leaves the plan and its file as they
    // were.
    if (smallIcon.empty()) throw std::invalid_argument("a notification needs a small icon");
    // Ids start at 1 and go on after CancelAll, which leaves lastId_ alone, so a cancelled id is
    // not handed out again.
    pending_.push_back(
        {++lastId_, engine::WallClock::NowMillis() + delay.count(), title, text, smallIconColor, smallIcon});
    WritePlan();
    return lastId_;
}

void LocalNotificationPlan::WritePlan() const {
    auto list = nlohmann::ordered_json::array();
    for (const auto& n : pending_) list.push_back(ToJson(n));
    ReplaceDocument("notifications.json", {{"notifications", std::move(list)}});
}

}  // namespace services
