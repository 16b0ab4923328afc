// The save scheduler: what each trigger saves, the backup it keeps, game time in the
// background, attribution during the first starts, and the long-press reset.
#include "game/persistence/save_guard.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/config/init_script.h"
#include "game/config/timestamp_frame.h"
#include "game/economy/player_inactive_notifications.h"
#include "game/setting_controls/button_remove_save.h"
#include "services/attribution.h"
#include "services/local_notifications.h"
#include "tests/support/file_bytes.h"
#include "tests/support/frame_step.h"
#include "tests/support/save_damage.h"
#include "tests/support/settings_fixture.h"

using Tarnwick::Sallowby::Save::SaveGuard;

namespace {

using testing_support::kFrame;

// Counts what the game asks of the attribution SDK.
struct CountingAttribution : services::Attribution {
    struct Instance : services::AttributionInstance {
        int connects = 0;
        void Connect() override { ++connects; }
    } instance;
    int obtained = 0;
    services::AttributionInstance& GetInstance(const std::string& key) override {
        EXPECT_FALSE(key.empty());
        ++obtained;
        return instance;
    }
};

// Every row of one of the two tables, first column to second, as text.
std::map<std::string, std::string> Rows(const std::filesystem::path& file, const char* table = "settings") {
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, std::string("SELECT * FROM ") + table);
    std::map<std::string, std::string> rows;
    while (q.executeStep()) rows[q.getColumn(0).getString()] = q.getColumn(1).getString();
    return rows;
}

// What the game asks of the device's notifications.
struct RecordingNotifications : services::LocalNotifications {
    void CancelAll() override { calls.push_back("cancel"); }
    int Schedule(std::chrono::milliseconds, const std::string& title, const std::string&, engine::Color,
                 const std::string&) override {
        calls.push_back("schedule " + title);
        return static_cast<int>(calls.size());
    }
    std::vector<std::string> calls;
};

class SaveGuardTest : public testing_support::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        attribution = std::make_shared<CountingAttribution>();
        services::Attribution::SetInstance(attribution);
        services::LocalNotifications::SetInstance(notifications);
        settings().LoadDefaults();
        settings().LoadSave();
    }
    void TearDown() override {
        services::Attribution::SetInstance(nullptr);
        services::LocalNotifications::SetInstance(nullptr);
        SettingsTest::TearDown();
    }

    SaveGuard& Build() {
        auto& obj = engine.CreateScene("game").CreateObject("SaveGuard");
        auto& plan = obj.AddComponent<Tarnwick::Utils::Player::PlayerInactiveNotifications>();
        plan.notifications = {{1, "Come back", "A carpet is waiting."}};
        // As the game scene wires them: the guard's focus loss plans the notifications.
        auto& guard = obj.AddComponent<SaveGuard>();
        guard.OnFocusLost.Subscribe([&plan] { plan.SetupNotifications(); });
        return guard;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    int saves() const { return saveCount; }
    void CountSaves(SaveGuard& guard) {
        guard.OnSaveGame.Subscribe([this] { ++saveCount; });
    }

    std::shared_ptr<CountingAttribution> attribution;
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
    engine::Engine engine;
    int saveCount = 0;
};

}  // namespace

TEST_F(SaveGuardTest, SavesEveryThirtyGameSecondsAndNotWhileTimeIsStopped) {
    auto& guard = Build();
    CountSaves(guard);
    Run(30 * 60 - 1);
    EXPECT_EQ(saves(), 0);
    Run(2);
    EXPECT_EQ(saves(), 1);

    guard.OnApplicationPause(true);  // one save, then time stops
    EXPECT_EQ(saves(), 2);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    Run(60 * 60);
    EXPECT_EQ(saves(), 2);  // no periodic save in the background

    guard.OnApplicationPause(false);
    EXPECT_EQ(saves(), 3);
    Run(30 * 60 + 2);
    EXPECT_EQ(saves(), 4);  // the wait went on where it stopped
}

TEST_F(SaveGuardTest, EachSaveRenewsTheBackupWithTheWholeOfThatSave) {
    auto& guard = Build();
    // As the shop does: its rows are written first thing in each save.
    bool owned = false;
    guard.OnBeforeSaveGame.Subscribe([&] { database().WriteShop({{"m_fast", owned}}); });
    settings().setValue("player_carpet", 5);
    guard.ForceSaveGame();
    EXPECT_EQ(Rows(guard.DatabaseBackupPath, "shop"), (std::map<std::string, std::string>{{"m_fast", "0"}}));
    EXPECT_EQ(Rows(guard.DatabaseBackupPath).at("player_carpet"), "5");
    settings().setValue("player_carpet", 6);
    owned = true;
    guard.ForceSaveGame();

    const auto main = Rows(guard.DatabasePath);
    const auto backup = Rows(guard.DatabaseBackupPath);
    EXPECT_EQ(main.at("player_carpet"), "6");
    EXPECT_EQ(backup, main);  // the copy is made once the whole save is in the file
    EXPECT_EQ(Rows(guard.DatabaseBackupPath, "shop").at("m_fast"), "1");
    EXPECT_EQ(main.size(), 30u);
    EXPECT_EQ(main.at("offline_income"), std::to_string(TimestampFrame::TimestampSecond));
}

// A purchase is the shop's row and the settings' cash and total together: the game killed in
// the middle of a save, right after the shop's rows were written, must leave both files with
// the purchase whole or not at all, never a machine owned with its price unpaid.
TEST_F(SaveGuardTest, AGameKilledInTheMiddleOfASaveLeavesNoneOfThatSave) {
    {
        auto& guard = Build();
        guard.OnBeforeSaveGame.Subscribe([&] { database().WriteShop({{"m_fast", false}}); });
        guard.ForceSaveGame();
    }
    database().CloseConnection();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto& guard = Build();
        guard.OnBeforeSaveGame.Subscribe([&] { database().WriteShop({{"m_fast", true}}); });
        guard.OnBeforeSaveGame.Subscribe([] { kill(getpid(), SIGKILL); });
        settings().setValue("player_cash", 700.f);
        settings().setValue("total_spend", 300.f);
        guard.ForceSaveGame();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    for (const std::string& file : {database().DatabasePath(), database().BackupPath()}) {
        SCOPED_TRACE(file);
        {
            SQLite::Database db(file, SQLite::OPEN_READWRITE);  // as the game opens it: journal rolled back
        }
        EXPECT_EQ(Rows(file, "shop").at("m_fast"), "0");
        EXPECT_EQ(Rows(file).at("player_cash"), "100");
        EXPECT_EQ(Rows(file).at("total_spend"), "0");
    }
}

TEST_F(SaveGuardTest, FocusLossStopsTimeSavesClosesTheDatabaseAndPlansTheNotifications) {
    auto& guard = Build();
    CountSaves(guard);
    guard.OnApplicationFocus(false);
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(database().IsOpen());
    EXPECT_EQ(notifications->calls, (std::vector<std::string>{"cancel", "schedule Come back"}));

    // Only focus loss plans them.
    guard.OnApplicationFocus(true);
    EXPECT_EQ(saves(), 2);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    guard.OnApplicationPause(true);
    guard.OnApplicationPause(false);
    guard.ForceSaveGame();
    EXPECT_EQ(notifications->calls.size(), 2u);
}

TEST_F(SaveGuardTest, FocusLossIsAnnouncedOnceItsSaveIsDoneAndTheDatabaseClosed) {
    auto& guard = Build();
    CountSaves(guard);
    std::vector<std::pair<int, bool>> seen;  // (saves by then, database open)
    guard.OnFocusLost.Subscribe([&] { seen.emplace_back(saves(), database().IsOpen()); });
    guard.OnApplicationPause(true);
    guard.OnApplicationFocus(true);
    EXPECT_TRUE(seen.empty());
    guard.OnApplicationFocus(false);
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{3, false}}));
}

TEST_F(SaveGuardTest, AFailedSaveIsKeptLoggedOnceAndThePeriodicSaveKeepsTrying) {
    auto& guard = Build();
    CountSaves(guard);
    int failuresLeft = 2;
    guard.OnBeforeSaveGame.Subscribe([&] {
        if (failuresLeft > 0 && failuresLeft--) throw std::runtime_error("shop write failed");
    });
    engine::Log::Capture capture;
    Run(30 * 60 + 2);
    EXPECT_EQ(saves(), 0);
    using Result = Tarnwick::Sallowby::Save::SaveOutcome::Result;
    EXPECT_EQ(guard.LastSave().result, Result::NotSaved);
    EXPECT_EQ(guard.LastSave().reason, "shop write failed");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0],
              "Save failed: shop write failed; " + guard.DatabasePath + " keeps the previous save");
    EXPECT_FALSE(std::filesystem::exists(guard.DatabaseBackupPath));

    Run(30 * 60);  // fails the same way: not logged again
    EXPECT_EQ(capture.Lines().size(), 1u);
    Run(30 * 60);  // the loop went on, and this one succeeds
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(guard.LastSave().result, Result::Saved);
    EXPECT_TRUE(std::filesystem::exists(guard.DatabaseBackupPath));
}

TEST_F(SaveGuardTest, AFailedSaveOnFocusLossStillClosesTheDatabaseAndPlansTheNotifications) {
    auto& guard = Build();
    guard.OnBeforeSaveGame.Subscribe([] { throw std::runtime_error("shop write failed"); });
    engine::Log::Capture capture;
    guard.OnApplicationFocus(false);
    EXPECT_FALSE(database().IsOpen());
    EXPECT_EQ(notifications->calls, (std::vector<std::string>{"cancel", "schedule Come back"}));
}

TEST_F(SaveGuardTest, DamageDoneSinceStartUpIsFoundBeforeTheSaveWritesIntoTheFile) {
    auto& guard = Build();
    settings().setValue("player_carpet", 5);
    guard.ForceSaveGame();
    guard.ForceSaveGame();  // the backup now holds carpet 5
    database().CloseConnection();
    testing_support::FlipByteInIndex(guard.DatabasePath);  // quick_check would pass it
    const std::string damaged = testing_support::ReadBytes(guard.DatabasePath);

    settings().setValue("player_carpet", 6);
    engine::Log::Capture capture;
    guard.ForceSaveGame();
    EXPECT_EQ(guard.LastSave().result, Tarnwick::Sallowby::Save::SaveOutcome::Result::Saved);
    // One line: the damaged file is kept aside and the backup took its place before the write.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].find("restored the backup"), std::string::npos) << capture.Lines()[0];
    const std::string aside = guard.DatabasePath + ".corrupt-20261223-120501";
    EXPECT_EQ(testing_support::ReadBytes(aside), damaged);
    // This run's progress is in a sound file; the backup is sound, never the damaged copy.
    EXPECT_TRUE(testing_support::PassesIntegrityCheck(guard.DatabasePath));
    EXPECT_TRUE(testing_support::PassesIntegrityCheck(guard.DatabaseBackupPath));
    EXPECT_EQ(Rows(guard.DatabasePath).at("player_carpet"), "6");
    EXPECT_EQ(Rows(guard.DatabaseBackupPath).at("player_carpet"), "6");
}

TEST_F(SaveGuardTest, AttributionConnectsDuringTheFirstThreeStartsOnly) {
    struct Case {
        int openAppCount;
        int connectsAfterStartAndResume;
    };
    for (Case c : {Case{1, 2}, Case{3, 2}, Case{4, 0}}) {
        SCOPED_TRACE(c.openAppCount);
        attribution->instance.connects = 0;
        settings().setValue("open_app_count", c.openAppCount);
        engine::Engine e;
        auto& guard = e.CreateScene("game").CreateObject("g").AddComponent<SaveGuard>();
        e.Step(kFrame);  // before the first frame
        guard.OnApplicationPause(true);
        guard.OnApplicationPause(false);  // resumed
        EXPECT_EQ(attribution->instance.connects, c.connectsAfterStartAndResume);
    }
}

TEST_F(SaveGuardTest, RemoveSaveNeedsAThreeSecondPressAndShowsHowFarItHasGot) {
    auto& guard = Build();
    guard.ForceSaveGame();
    auto& reset = engine.CreateScene("ui").CreateObject("reset");
    auto& fill = reset.AddComponent<engine::Image>();
    auto& button = reset.AddComponent<Button_RemoveSave>();
    button.fill = fill.handle<engine::Image>();

    button.OnPointerDown({});
    Run(90);  // 1.5 s
    EXPECT_NEAR(fill.fillAmount, 0.5f, 0.01f);
    Run(84);  // 2.9 s
    button.OnPointerUp({});
    EXPECT_EQ(fill.fillAmount, 0);
    EXPECT_TRUE(std::filesystem::exists(guard.DatabasePath));
    button.OnPointerDown({});
    Run(174);  // starts again from 0
    EXPECT_TRUE(std::filesystem::exists(guard.DatabasePath));
    Run(8);
    EXPECT_FALSE(std::filesystem::exists(guard.DatabasePath));
    EXPECT_FALSE(std::filesystem::exists(guard.DatabaseBackupPath));
    EXPECT_FALSE(engine::Application::QuitRequested()) << "the reset is said first";
    Run(95);
    EXPECT_TRUE(engine::Application::QuitRequested());

    // Going to the background on the way out saves; that must not write the files anew.
    engine::Log::Capture capture;
    guard.OnApplicationPause(true);
    guard.OnApplicationFocus(false);
    EXPECT_FALSE(std::filesystem::exists(guard.DatabasePath));
    EXPECT_FALSE(std::filesystem::exists(guard.DatabaseBackupPath));
    EXPECT_EQ(guard.LastSave().result, Tarnwick::Sallowby::Save::SaveOutcome::Result::SaveRemoved);
    EXPECT_TRUE(capture.Lines().empty());
}

// Every trigger until the process ends, focus regained included (it reopens the database),
// leaves the folder empty: the next start must find no save at all, not one it calls damaged.
TEST_F(SaveGuardTest, AfterAResetNoSaveWritesAndTheNextStartIsAFreshOneWithoutAComplaint) {
    auto& guard = Build();
    settings().setValue("player_carpet", 7);
    guard.ForceSaveGame();
    auto& button = engine.CreateScene("ui").CreateObject("reset").AddComponent<Button_RemoveSave>();
    button.OnPointerDown({});
    Run(181);
    engine::Application::ResetQuit();
    guard.OnApplicationPause(true);
    guard.OnApplicationFocus(false);
    guard.OnApplicationFocus(true);
    guard.ForceSaveGame();
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().rfind("data.sqlite", 0), std::string::npos)
            << entry.path() << " was written after the reset";

    // The next process.
    engine::Log::Capture log;
    Tarnwick::Utils::Config::Settings::ResetForTests();
    Tarnwick::Utils::SQL::SQLConnection::ResetForTests();
    Tarnwick::Utils::SQL::SQLConnection::ConnectSettings();
    Tarnwick::Utils::Save::InitScript::OnBeforeSceneLoadRuntimeMethod();
    EXPECT_EQ(settings().getInt("open_app_count"), 1);
    EXPECT_EQ(settings().getInt("player_carpet"), 0);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}
