/*
 * Feeds the engine's unscaled time and frame number to the local SDK.
 */
#include "services/ad_mediation_clock.h"

#include "engine/core/time.h"

namespace services {

void AdMediationClock::BeginFrame() {
    sdk_->AdvanceTo(engine::Time::unscaledTime(), engine::Time::frameCount());
}

}  // namespace services
