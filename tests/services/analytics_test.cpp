/*
 * Checks what the local analytics writes to analytics.jsonl and how the shared analytics instance
 * is replaced. Events are accepted before Initialize as well as after it, and each record says
 * which by its queued field; malformed events throw before anything is written. The fixture has
 * its own analytics object, while the last test goes through the shared instance, which the
 * destructor sets back.
 */
#include "services/analytics.h"

#include <gmock/gmock.h>

#include "tests/services/service_test.h"

namespace services_test {
namespace {

using nlohmann::json;
using services::DesignEvent;
using services::LocalAnalytics;
using services::ProgressionEvent;
using services::ProgressionStatus;
using ::testing::IsEmpty;

class AnalyticsRecords : public ServiceTest {
protected:
    ~AnalyticsRecords() override { services::Analytics::SetInstance(nullptr); }
    LocalAnalytics analytics;
};

TEST_F(AnalyticsRecords, EventsAreWrittenInTheShapesReadersExpect) {
    analytics.Initialize();
    analytics.AddProgressionEvent({ProgressionStatus::Start, {"Level0", "carpet"}, {}});
    // A score of 0 is still a score and gets its field; the event above has none, so its record
    // has no score at all.
    analytics.AddProgressionEvent({ProgressionStatus::Complete, {"LevelUP 0"}, 0});
    analytics.AddProgressionEvent({ProgressionStatus::Fail, {"a", "b", "c"}, -3});
    // The trailing spaces are part of the identifier and must come out untrimmed.
    analytics.AddDesignEvent({"Ad clicked  ", {}});
    // The float has to be written as 0.1. Widened to double as it is, it would read back as about
    // 0.10000000149 and differ from the expected 0.1.
    analytics.AddDesignEvent({"volume", 0.1f});

    EXPECT_EQ(Records("analytics.jsonl"),
              (std::vector<json>{
                  {{"kind", "initialize"}, {"repeat", false}},
                  {{"kind", "progression"},
                   {"status", "Start"},
                   {"parts", {"Level0", "carpet"}},
                   {"queued", false}},
                  {{"kind", "progression"},
                   {"status", "Complete"},
                   {"parts", {"LevelUP 0"}},
                   {"score", 0},
                   {"queued", false}},
                  {{"kind", "progression"},
                   {"status", "Fail"},
                   {"parts", {"a", "b", "c"}},
                   {"score", -3},
                   {"queued", false}},
                  {{"kind", "design"}, {"identifier", "Ad clicked  "}, {"queued", false}},
                  {{"kind", "design"}, {"identifier", "volume"}, {"value", 0.1}, {"queued", false}},
              }));
    // Readers match lines by text, so the field order is part of the format.
    EXPECT_THAT(
        FileText("analytics.jsonl"),
        ::testing::HasSubstr(R"({"kind":"progression","status":"Start","parts":["Level0","carpet"],)"));
}

TEST_F(AnalyticsRecords, EventsBeforeInitializeAreKeptAndMarkedQueued) {
    analytics.AddDesignEvent({"early", {}});
    analytics.Initialize();
    analytics.Initialize();
    analytics.AddDesignEvent({"late", {}});

    // The early event is written when it is added, so it comes first, ahead of the first
    // initialize. The second Initialize is recorded too, marked as a repeat.
    const auto records = Records("analytics.jsonl");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["queued"], true);
    EXPECT_EQ(records[1]["repeat"], false);
    EXPECT_EQ(records[2]["repeat"], true);
    EXPECT_EQ(records[3]["queued"], false);
}

TEST_F(AnalyticsRecords, MalformedEventsThrowAndWriteNothing) {
    // No parts, more than three, and an empty part among valid ones. One to three parts are
    // accepted, as the first test shows.
    const std::vector<std::vector<std::string>> badParts = {{}, {"a", "b", "c", "d"}, {"", "carpet"}};
    for (const auto& parts : badParts)
        EXPECT_THROW(analytics.AddProgressionEvent({ProgressionStatus::Start, parts, {}}),
                     std::invalid_argument)
            << parts.size() << " parts";
    EXPECT_THROW(analytics.AddDesignEvent({"", 1.f}), std::invalid_argument);

    EXPECT_THAT(Records("analytics.jsonl"), IsEmpty());
}

TEST_F(AnalyticsRecords, TheDefaultInstanceIsTheLocalOneAndATestCanReplaceIt) {
    struct Counting : services::Analytics {
        void Initialize() override { ++calls; }
        void AddProgressionEvent(const ProgressionEvent&) override { ++calls; }
        void AddDesignEvent(const DesignEvent&) override { ++calls; }
        int calls = 0;
    };
    EXPECT_NE(dynamic_cast<LocalAnalytics*>(&services::Analytics::Instance()), nullptr);

    auto counting = std::make_shared<Counting>();
    services::Analytics::SetInstance(counting);
    services::Analytics::Instance().Initialize();
    EXPECT_EQ(counting->calls, 1);

    // Taking the replacement away brings the local instance back. The one record is from the call
    // below; the call that went to the replacement wrote nothing.
    services::Analytics::SetInstance(nullptr);
    services::Analytics::Instance().Initialize();
    EXPECT_EQ(Records("analytics.jsonl").size(), 1u);
}

}  // namespace
}  // namespace services_test
