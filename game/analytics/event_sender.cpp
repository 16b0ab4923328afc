/*
 * Joins text parts or a level number into one event and passes it straight to the analytics SDK.
 */
#include "game/analytics/event_sender.h"

#include "services/analytics.h"

void EventSender::SendEvent(const std::string& name, const std::string& name_1,
                            const std::optional<std::string>& param) {
    services::Analytics::Instance().AddDesignEvent(
        {name + " " + name_1 + " " + param.value_or(""), std::nullopt});
}

void EventSender::SendEventLevelUP(int lvl) {
    // The level goes in twice: 3 gives the name "LevelUP 3" and the score 3.
    services::Analytics::Instance().AddProgressionEvent(
        {services::ProgressionStatus::Complete, {"LevelUP " + std::to_string(lvl)}, lvl});
}
