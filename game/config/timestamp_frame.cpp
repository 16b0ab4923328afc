/*
 * Caches one clock reading as milliseconds and seconds, with an activation flag kept in the
 * persistent scene's registry.
 */
#include "game/config/timestamp_frame.h"

#include "engine/core/engine.h"
#include "game/config/timestamp.h"

void TimestampFrame::Refresh() {
    TimestampMili = Timestamp::timemili();
    // Converts the stored milliseconds, so both values describe one instant.
    TimestampSecond = Timestamp::SecondsFromMillis(TimestampMili);
}

bool TimestampFrame::Activated(engine::Engine& engine) {
    const auto* clock = engine.PersistentScene().registry().Kept<EngineClock>();
    return clock && clock->activated;
}

void TimestampFrame::Awake() {
    auto& clock = engine().PersistentScene().registry().Keep<EngineClock>();
    // An earlier Awake already set the flag, so this instance goes.
    if (clock.activated) engine().Destroy(*this);
    clock.activated = true;
    Refresh();
}
