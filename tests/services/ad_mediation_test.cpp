/*
 * Checks that the local ad SDK writes one record to ads.jsonl for each pause notification, in the
 * order they came and with the flag each carried.
 */
#include "services/ad_mediation.h"

#include "tests/services/service_test.h"

namespace services_test {
namespace {

using AdMediation = ServiceTest;

TEST_F(AdMediation, EachPauseNotificationIsRecordedInOrder) {
    services::LocalAdMediation sdk;
    sdk.NotifyPaused(true);
    sdk.NotifyPaused(false);

    EXPECT_EQ(Records("ads.jsonl"), (std::vector<nlohmann::json>{{{"kind", "pause"}, {"paused", true}},
                                                                 {{"kind", "pause"}, {"paused", false}}}));
}

}  // namespace
}  // namespace services_test
