/*
 * Checks the local attribution SDK: a key gives one instance, Connect is recorded at once, and the
 * session it starts is recorded later by work queued on the main thread. The tests therefore run
 * that queue by hand between a call and its result. Records carry a short fingerprint of the key
 * instead of the key.
 */
#include "services/attribution.h"

#include <gmock/gmock.h>

#include "services/fingerprint.h"
#include "tests/services/service_test.h"

namespace services_test {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kKey = "TESTKEY0000000000000000000000001";

TEST(Fingerprint, IsFourHexDigitsOfAStableHash) {
    // FNV-1a 32: "" -> 811c9dc5, "a" -> e40c292c.
    EXPECT_EQ(services::Fingerprint(""), "811c");
    EXPECT_EQ(services::Fingerprint("a"), "e40c");
    EXPECT_NE(services::Fingerprint(kKey), services::Fingerprint("TESTKEY0000000000000000000000002"));
}

class AttributionRecords : public ServiceTest {
protected:
    services::LocalAttribution attribution;
    const std::string mark = services::Fingerprint(kKey);
};

TEST_F(AttributionRecords, ConnectStartsASessionOnTheNextFrame) {
    attribution.GetInstance(kKey).Connect();
    // Only the instance and the connect are there so far; the connected record needs the main
    // thread's queue to run.
    EXPECT_EQ(Records("attribution.jsonl"), (std::vector<json>{{{"kind", "instance"}, {"key", mark}},
                                                               {{"kind", "connect"}, {"key", mark}}}));

    engine::MainThread::RunDue();
    EXPECT_EQ(Records("attribution.jsonl").back(), json({{"kind", "connected"}, {"key", mark}}));
}

TEST_F(AttributionRecords, TheKeyNeverReachesTheRecordOrTheLog) {
    attribution.GetInstance(kKey).Connect();
    engine::MainThread::RunAll();

    EXPECT_THAT(FileText("attribution.jsonl"), Not(HasSubstr(kKey)));
    // A shortened key would pass the check above, so its first six characters are looked for as
    // well.
    EXPECT_THAT(FileText("attribution.jsonl"), Not(HasSubstr(std::string(kKey).substr(0, 6))));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AttributionRecords, OneKeyGivesOneInstanceWithOneSession) {
    auto& first = attribution.GetInstance(kKey);
    auto& again = attribution.GetInstance(kKey);
    EXPECT_EQ(&first, &again);
    EXPECT_NE(&first, &attribution.GetInstance("another key"));

    first.Connect();
    again.Connect();  // a resume before the first connection finished
    engine::MainThread::RunAll();
    first.Connect();  // a later resume
    engine::MainThread::RunAll();

    int instances = 0, connects = 0, sessions = 0;
    for (const auto& r : Records("attribution.jsonl")) {
        // The other key has an instance record of its own, which must not be counted here.
        if (r["key"] != mark) continue;
        instances += r["kind"] == "instance";
        connects += r["kind"] == "connect";
        sessions += r["kind"] == "connected";
    }
    EXPECT_EQ(instances, 1);
    // Each of the three Connect calls is recorded, but the second came while the session was
    // pending and the third after it had started, so there is one session.
    EXPECT_EQ(connects, 3);
    EXPECT_EQ(sessions, 1);
}

TEST_F(AttributionRecords, AnEmptyKeyThrows) {
    EXPECT_THROW(attribution.GetInstance(""), std::invalid_argument);
}

TEST_F(AttributionRecords, ASessionPendingWhenTheSdkGoesAwayIsDropped) {
    auto owned = std::make_unique<services::LocalAttribution>();
    owned->GetInstance(kKey).Connect();
    // Destroyed while its session is still queued. When the queue runs, that work must not touch
    // the lost object, and the record stays at two lines: instance and connect.
    owned.reset();

    EXPECT_NO_THROW(engine::MainThread::RunAll());
    EXPECT_EQ(Records("attribution.jsonl").size(), 2u);
}

}  // namespace
}  // namespace services_test
