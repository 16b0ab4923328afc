/*
 * Checks a plan of notifications that is held in memory and mirrored in notifications.json.
 * Schedule hands out an id, adds the notification and rewrites the file; CancelAll empties both.
 * The fixture freezes the wall clock at kNow, so a due time is kNow plus the delay and can be
 * compared exactly.
 */
#include "services/local_notifications.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>

#include "tests/services/service_test.h"
#include "tests/support/scoped_time_zone.h"

namespace services_test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using ::testing::HasSubstr;

constexpr engine::Color kRed{1, 0, 0, 1};

using testing_support::ScopedTimeZone;

class NotificationPlan : public ServiceTest {
protected:
    json PlanFile() const { return json::parse(FileText("notifications.json")).at("notifications"); }
    services::LocalNotificationPlan plan;
};

TEST_F(NotificationPlan, EachScheduleRewritesThePlanWithTheDueTime) {
    ScopedTimeZone utc("UTC0");
    EXPECT_EQ(plan.Schedule(1h, "Come back", "Dirty carpets wait", kRed, "bell"), 1);
    // Due 1700000000000 + 90 * 1000 = 1700000090000 ms. In the colour, 0.5 * 255 = 127.5 is
    // rounded up to 128, the 80 of #0080FFFF, whose last pair is alpha.
    EXPECT_EQ(plan.Schedule(std::chrono::seconds(90), "Second", "", engine::Color{0, 0.5f, 1, 1}, "star"), 2);

    EXPECT_EQ(PlanFile(), json::parse(R"([
        {"id":1,"due_ms":1700003600000,"due":"2023-11-14T23:13:20+00:00","title":"Come back",
         "text":"Dirty carpets wait","small_icon":"bell","small_icon_color":"#FF0000FF"},
        {"id":2,"due_ms":1700000090000,"due":"2023-11-14T22:14:50+00:00","title":"Second",
         "text":"","small_icon":"star","small_icon_color":"#0080FFFF"}])"));
}

TEST_F(NotificationPlan, DueTextIsLocalTimeWithItsOffset) {
    struct Case {
        const char* zone;
        const char* due;
    };
    // POSIX zone strings count westward, so EST5 is UTC-5 and IST-5:30 is UTC+5:30, which carries
    // 22:13:20 over to 03:43:20 the next day.
    for (const auto& c :
         {Case{"UTC0", "2023-11-14T22:13:20+00:00"}, Case{"EST5", "2023-11-14T17:13:20-05:00"},
          Case{"IST-5:30", "2023-11-15T03:43:20+05:30"}}) {
        ScopedTimeZone zone(c.zone);
        // One plan serves all three zones; emptying it makes entry 0 the one just scheduled.
        plan.CancelAll();
        plan.Schedule(0ms, "t", "x", kRed, "bell");
        EXPECT_EQ(PlanFile()[0]["due"], c.due) << c.zone;
    }
}

TEST_F(NotificationPlan, CancelAllEmptiesThePlanAndIdsKeepGrowing) {
    plan.Schedule(1h, "a", "x", kRed, "bell");
    plan.CancelAll();
    EXPECT_EQ(PlanFile(), json::array());

    // Cancelled ids are not given out again, even though the plan is empty.
    EXPECT_EQ(plan.Schedule(1h, "b", "x", kRed, "bell"), 2);
    EXPECT_EQ(PlanFile().size(), 1u);
}

TEST_F(NotificationPlan, ANegativeDelayIsKeptWithItsPastDueTime) {
    plan.Schedule(-90s, "late", "x", kRed, "bell");
    ASSERT_EQ(plan.Pending().size(), 1u);
    EXPECT_EQ(plan.Pending()[0].dueMillis, kNow - 90'000);
}

TEST_F(NotificationPlan, AMissingSmallIconThrowsAndSchedulesNothing) {
    plan.Schedule(1h, "a", "x", kRed, "bell");
    EXPECT_THROW(plan.Schedule(1h, "b", "x", kRed, ""), std::invalid_argument);
    // The refused call must leave the list and the file with the first notification only.
    EXPECT_EQ(plan.Pending().size(), 1u);
    EXPECT_EQ(PlanFile().size(), 1u);
}

TEST_F(NotificationPlan, AnUnwritablePlanIsLoggedAndKeptInMemory) {
    MakeDataFolderUnwritable();
    EXPECT_EQ(plan.Schedule(1h, "a", "x", kRed, "bell"), 1);
    EXPECT_EQ(plan.Pending().size(), 1u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr("notifications.json"));
}

}  // namespace
}  // namespace services_test
