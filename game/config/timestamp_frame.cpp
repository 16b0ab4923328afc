#include "game/config/timestamp_frame.h"

#include "engine/core/engine.h"
#include "game/config/timestamp.h"

void TimestampFrame::Refresh() {
    TimestampMili = Timestamp::timemili();
    TimestampSecond = Timestamp::SecondsFromMillis(TimestampMili);
}

void TimestampFrame::Awake() {
    if (activated) engine().Destroy(*this);
    activated = true;
    Refresh();
}
