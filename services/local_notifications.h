#pragma once
// The device's local-notification service: the game cancels everything it scheduled and
// schedules notifications a delay ahead, each with a title, a text and a small icon; the
// application's own icon is the large picture.
//
// Rules every implementation keeps:
// - CancelAll removes every notification this game scheduled and not yet shown.
// - Schedule returns at once with the notification's id (unique within the process). A delay
//   of zero or less is accepted: the device shows the notification at once.
// - An empty small-icon name is a programmer error: std::invalid_argument, nothing scheduled.
//
// The local stand-in shows nothing. It keeps the plan (everything scheduled since the last
// CancelAll) and rewrites services/notifications.json after every change:
//   {"notifications":[{"id":1,"due_ms":1700000000000,"due":"2023-11-14T10:42:00+01:00",
//     "title":"...","text":"...","small_icon":"bell","small_icon_color":"#FF0000FF"}]}
// A plan file that cannot be written is logged and the plan kept in memory.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "services/service_slot.h"

namespace services {

struct ScheduledNotification {
    int id;
    std::int64_t dueMillis;  // wall-clock time it is due, milliseconds since the Unix epoch
    std::string title;
    std::string text;
    engine::Color smallIconColor;
    std::string smallIcon;  // the icon's name in the application's resources ("bell")
};

class LocalNotifications : public ServiceSlot<LocalNotifications> {
public:
    virtual ~LocalNotifications() = default;

    virtual void CancelAll() = 0;
    virtual int Schedule(std::chrono::milliseconds delay, const std::string& title, const std::string& text,
                         engine::Color smallIconColor, const std::string& smallIcon) = 0;
};

// Keeps the plan in memory and mirrors it to services/notifications.json.
class LocalNotificationPlan : public LocalNotifications {
public:
    void CancelAll() override;
    int Schedule(std::chrono::milliseconds delay, const std::string& title, const std::string& text,
                 engine::Color smallIconColor, const std::string& smallIcon) override;

    const std::vector<ScheduledNotification>& Pending() const { return pending_; }

private:
    void WritePlan() const;

    std::vector<ScheduledNotification> pending_;
    int lastId_ = 0;
};

// The local stand-in: LocalNotificationPlan.
template <>
std::shared_ptr<LocalNotifications> ServiceSlot<LocalNotifications>::MakeLocal();

}  // namespace services
