/*
 * Drives the component that plans reminders for an absent player, and checks the delays it hands
 * to the device's notification service. Each case fixes the wall clock and usually the time zone,
 * fills the list of entries, calls SetupNotifications and reads back what the service received.
 * Expected times are predicted by seeding the shared random source, repeating the component's
 * draws and seeding again before the call. Settings, clock, random source and service instance are
 * process-wide, so the fixture puts settings, service and clock in a known state around each test.
 * Most tests use a recorder as the service; the ones about replacing or cancelling a plan use the
 * real plan class.
 */
#include "game/economy/player_inactive_notifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/config/settings.h"
#include "services/local_notifications.h"
#include "services/service_files.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using Tarnwick::Utils::Config::Settings;
using Tarnwick::Utils::Player::NotificationPacket;
using Tarnwick::Utils::Player::PlayerInactiveNotifications;
using ::testing::ElementsAre;

using testing_support::ScopedTimeZone;

// Epoch milliseconds of a local wall-clock time in the current TZ.
std::int64_t LocalMillis(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative flag makes mktime work out from the zone rules whether summer time applies; 0
    // would shift summer dates by an hour in zones that have it.
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t)) * 1000;
}

std::tm LocalFields(std::int64_t millis) {
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm t{};
    localtime_r(&seconds, &t);
    return t;
}

// Records what the game asked of the device; can be told to fail on a given schedule.
struct RecordingService : services::LocalNotifications {
    struct Scheduled {
        std::chrono::milliseconds delay;
        std::string title, text;
        engine::Color color;
        std::string icon;
    };
    void CancelAll() override { calls.push_back("cancel"); }
    int Schedule(std::chrono::milliseconds delay, const std::string& title, const std::string& text,
                 engine::Color color, const std::string& icon) override {
        // Compared with the number already recorded: 1 lets the first entry through and throws on
        // the second, and the default -1 never matches. The throw comes before both recordings, so
        // a failed entry leaves no trace.
        if (static_cast<int>(scheduled.size()) == failAt)
            throw std::runtime_error("notification service down");
        calls.push_back("schedule " + title);
        scheduled.push_back({delay, title, text, color, icon});
        return static_cast<int>(scheduled.size());
    }
    std::vector<std::string> calls;
    std::vector<Scheduled> scheduled;
    int failAt = -1;
};

class InactivityNotifications : public ::testing::Test {
protected:
    InactivityNotifications() {
        // The settings outlive each test, so a switch turned off by an earlier one has to be put
        // back here.
        Settings::Instance().LoadDefaults();
        services::LocalNotifications::SetInstance(service);
    }
    ~InactivityNotifications() override {
        services::LocalNotifications::SetInstance(nullptr);
        engine::WallClock::UseSystemClock();
        engine::MainThread::Clear();
    }

    // The hour and minute the component will draw after seeding with `seed`.
    static std::pair<int, int> Draws(std::uint64_t seed) {
        // Hour first, then minute, with exclusive upper bounds: this has to mirror the component's
        // order of draws, or the prediction fails. The call uses up random numbers, so callers
        // must seed again with the same value before SetupNotifications.
        engine::Random::Seed(seed);
        const int hour = engine::Random::Range(10, 12);
        return {hour, engine::Random::Range(0, 60)};
    }

    testing_support::TempDataDir data;
    std::shared_ptr<RecordingService> service = std::make_shared<RecordingService>();
    PlayerInactiveNotifications component;
};

// 2024 is a leap year, so the day after 28 February is the 29th. At 23:59:59.250 with a draw of
// 10:15, the delay is 10 h 15 min 0.75 s, not a day and more: the count is in calendar days, not
// in spans of 24 hours.
TEST_F(InactivityNotifications, ADayAheadIsTomorrowLateMorningWhateverTheHourNow) {
    struct Case {
        const char* zone;
        int hour, minute, second;
    };
    std::uint64_t seed = 1;
    for (const auto& c : {Case{"UTC0", 0, 0, 0}, Case{"UTC0", 10, 30, 0}, Case{"UTC0", 23, 59, 59},
                          Case{"IST-5:30", 11, 59, 59}, Case{"EST5", 3, 15, 0}}) {
        ScopedTimeZone zone(c.zone);
        // The extra 250 ms put the clock off a whole second, so the last check of the loop fails
        // if the delay ignores the milliseconds of the current time.
        const auto now = LocalMillis(2024, 2, 28, c.hour, c.minute, c.second) + 250;
        engine::WallClock::Simulate(now);
        const auto [hour, minute] = Draws(++seed);
        engine::Random::Seed(seed);
        component.notifications = {{1, "Come back", "Dirt is piling up"}};
        // The recorder keeps its entries when told to cancel, so they are dropped here for the
        // size check to see this case alone.
        service->scheduled.clear();

        component.SetupNotifications();

        ASSERT_EQ(service->scheduled.size(), 1u);
        const auto due = LocalFields(now + service->scheduled[0].delay.count());
        EXPECT_EQ(due.tm_mday, 29) << c.zone << " " << c.hour;
        EXPECT_EQ(due.tm_hour, hour) << c.zone << " " << c.hour;
        EXPECT_EQ(due.tm_min, minute);
        EXPECT_EQ(due.tm_sec, 0);
        EXPECT_EQ((now + service->scheduled[0].delay.count()) % 1000, 0);
    }
}

TEST_F(InactivityNotifications, EveryDrawFallsFromTenToElevenFiftyNine) {
    ScopedTimeZone zone("UTC0");
    const auto now = LocalMillis(2024, 6, 1, 8, 0);
    engine::WallClock::Simulate(now);
    // Each entry draws its own time; with 400 of them, both hours turn up for all practical
    // purposes. Two days after 1 June is the 3rd.
    component.notifications.assign(400, {2, "t", "x"});
    component.SetupNotifications();

    std::set<int> hours;
    for (const auto& s : service->scheduled) {
        const auto due = LocalFields(now + s.delay.count());
        EXPECT_EQ(due.tm_mday, 3);
        hours.insert(due.tm_hour);
        EXPECT_GE(due.tm_min, 0);
        EXPECT_LE(due.tm_min, 59);
    }
    EXPECT_EQ(hours, (std::set<int>{10, 11}));
}

TEST_F(InactivityNotifications, TodayAfterTheDrawnTimeGivesANegativeDelayHandedOnUnchanged) {
    ScopedTimeZone zone("UTC0");
    // 12:30 is later than the latest possible draw, 11:59, so the delay is negative whatever the
    // seed. A draw of 10:15 would give -2 h 15 min, or -8,100,000 ms.
    const auto now = LocalMillis(2024, 6, 1, 12, 30);
    engine::WallClock::Simulate(now);
    const auto [hour, minute] = Draws(7);
    engine::Random::Seed(7);
    component.notifications = {{0, "Today", "x"}};

    component.SetupNotifications();

    ASSERT_EQ(service->scheduled.size(), 1u);
    EXPECT_EQ(service->scheduled[0].delay,
              std::chrono::milliseconds(LocalMillis(2024, 6, 1, hour, minute) - now));
    EXPECT_LT(service->scheduled[0].delay, 0ms);
}

TEST_F(InactivityNotifications, ASummerTimeChangeInBetweenStillLandsOnTheDrawnLocalTime) {
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");  // clocks go forward on 2024-03-31
    const auto now = LocalMillis(2024, 3, 30, 12, 0);
    engine::WallClock::Simulate(now);
    const auto [hour, minute] = Draws(3);
    engine::Random::Seed(3);
    component.notifications = {{1, "t", "x"}};

    component.SetupNotifications();

    const auto delay = service->scheduled.at(0).delay;
    const auto due = LocalFields(now + delay.count());
    EXPECT_EQ(due.tm_mday, 31);
    EXPECT_EQ(due.tm_hour, hour);
    EXPECT_EQ(due.tm_min, minute);
    // The night loses an hour, so noon to 10:00 the next day is 21 hours instead of 22, hence 23 -
    // 2. A draw of 11:20 gives 21 + 1 hours and 20 minutes. Adding a fixed 24 hours per day would
    // land one hour late on the local clock.
    EXPECT_EQ(delay, std::chrono::hours(23 - 2 + hour - 10) + std::chrono::minutes(minute));
}

TEST_F(InactivityNotifications, ThePlanIsReplacedInListOrderWithTheRedBell) {
    engine::WallClock::Simulate(LocalMillis(2024, 6, 1, 9, 0));
    component.notifications = {{1, "First", "one"}, {3, "Second", "two"}, {7, "Third", "three"}};

    component.SetupNotifications();

    EXPECT_THAT(service->calls, ElementsAre("cancel", "schedule First", "schedule Second", "schedule Third"));
    for (const auto& s : service->scheduled) {
        EXPECT_EQ(s.color, (engine::Color{1, 0, 0, 1}));
        EXPECT_EQ(s.icon, "bell");
    }
    EXPECT_EQ(service->scheduled[1].text, "two");
    // Draws differ by less than two hours, so entries days apart keep their order whatever was
    // drawn.
    EXPECT_LT(service->scheduled[0].delay, service->scheduled[1].delay);
}

TEST_F(InactivityNotifications, SwitchedOffEverythingIsCancelledAndNothingScheduled) {
    Settings::Instance().setValue("notifications_enabled", false);
    component.notifications = {{1, "t", "x"}};
    component.SetupNotifications();
    EXPECT_THAT(service->calls, ElementsAre("cancel"));
}

TEST_F(InactivityNotifications, SwitchingOffCancelsThePlanAtOnceAndOnAgainPlansAtTheNextTrip) {
    auto device = std::make_shared<services::LocalNotificationPlan>();
    services::LocalNotifications::SetInstance(device);
    engine::Engine engine;
    // Added to an object in a scene, unlike the fixture's component, so that destroying the object
    // can end its following of the switch.
    auto& plan =
        engine.CreateScene("game").CreateObject("Notifications").AddComponent<PlayerInactiveNotifications>();
    plan.notifications = {{1, "a", "x"}, {2, "b", "y"}};
    plan.SetupNotifications();
    ASSERT_EQ(device->Pending().size(), 2u);

    Settings::Instance().setValue("notifications_enabled", false);
    EXPECT_TRUE(device->Pending().empty()) << "the player's off holds before any trip to the background";
    plan.SetupNotifications();
    EXPECT_TRUE(device->Pending().empty());

    Settings::Instance().setValue("notifications_enabled", true);
    EXPECT_TRUE(device->Pending().empty()) << "planned as usual, when the game goes to the background";
    plan.SetupNotifications();
    EXPECT_EQ(device->Pending().size(), 2u);

    // The reference to the component is dead after this line. The pending plan belongs to the
    // device and outlives it, which is why two entries are still expected below.
    engine.DestroyImmediate(plan.gameObject());
    Settings::Instance().setValue("notifications_enabled", false);
    EXPECT_EQ(device->Pending().size(), 2u) << "a destroyed component follows the switch no more";
}

TEST_F(InactivityNotifications, AnEmptyListCancelsEverythingAndSchedulesNothing) {
    // The list is left empty, yet the cancel still goes out, so an earlier plan does not survive.
    component.SetupNotifications();
    EXPECT_THAT(service->calls, ElementsAre("cancel"));
}

TEST_F(InactivityNotifications, AServiceErrorEndsThePlanAtTheFailingEntry) {
    // The second entry fails: the first stays scheduled, the third is never tried, and the
    // exception reaches the caller. The cancel has already happened by then.
    service->failAt = 1;
    component.notifications = {{1, "a", "x"}, {2, "b", "x"}, {3, "c", "x"}};
    EXPECT_THROW(component.SetupNotifications(), std::runtime_error);
    EXPECT_THAT(service->calls, ElementsAre("cancel", "schedule a"));
}

TEST_F(InactivityNotifications, TwoTripsToTheBackgroundLeaveOneFreshPlanOnTheDevice) {
    auto device = std::make_shared<services::LocalNotificationPlan>();
    services::LocalNotifications::SetInstance(device);
    engine::WallClock::Simulate(LocalMillis(2024, 6, 1, 9, 0));
    component.notifications = {{1, "a", "x"}, {2, "b", "y"}};

    // Copies the due times out, since the next setup replaces the pending list they are read from.
    auto dueTimes = [&] {
        std::vector<std::int64_t> due;
        for (const auto& n : device->Pending()) due.push_back(n.dueMillis);
        return due;
    };
    // Seeded once for both setups: the second continues the same random sequence, so its times
    // differ from the first in a repeatable way. The clock stands still, leaving the draws as the
    // only source of difference.
    engine::Random::Seed(11);
    component.SetupNotifications();
    const auto first = dueTimes();
    component.SetupNotifications();

    ASSERT_EQ(device->Pending().size(), 2u);
    // The first plan took ids 1 and 2; cancelling does not restart the numbering, so the fresh
    // plan begins at 3.
    EXPECT_EQ(device->Pending()[0].id, 3);
    // The stored file must hold the same two entries as memory, with nothing left over from the
    // first plan.
    std::ifstream in(services::ServiceFilePath("notifications.json"));
    const auto plan = nlohmann::json::parse(in).at("notifications");
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0]["title"], "a");
    EXPECT_EQ(plan[1]["title"], "b");
    EXPECT_EQ(plan[1]["due_ms"], device->Pending()[1].dueMillis);
    EXPECT_NE(dueTimes(), first);  // drawn again, not copied
}

}  // namespace
