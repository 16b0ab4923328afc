// The start-up entry: its six steps, in order.
#include "game/config/init_script.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/application.h"
#include "services/analytics.h"
#include "tests/support/locked_database.h"
#include "tests/support/settings_fixture.h"

namespace {
using Tarnwick::Utils::Save::InitScript;
using Tarnwick::Utils::SQL::SQLConnection;

// Counts initialisations, and checks that the settings were in place by then.
class SpyAnalytics : public services::Analytics {
public:
    // Reads the count at the moment of the call, which lets the tests tell whether analytics began
    // before or after the count was raised.
    void Initialize() override {
        ++initializations;
        openAppCountAtInit = Tarnwick::Utils::Config::Settings::Instance().getInt("open_app_count");
    }
    void AddProgressionEvent(const services::ProgressionEvent&) override {}
    void AddDesignEvent(const services::DesignEvent&) override {}
    int initializations = 0;
    // No real count is negative, so -1 means that Initialize never ran.
    int openAppCountAtInit = -1;
};

class StartUp : public testing_support::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        analytics = std::make_shared<SpyAnalytics>();
        services::Analytics::SetInstance(analytics);
        // A value other than 60, so the tests can tell that start-up set the rate.
        engine::Application::SetTargetFrameRate(-1);
    }
    // The analytics instance and the version are global, so both are put back before the base
    // fixture finishes; otherwise they would leak into later tests.
    void TearDown() override {
        services::Analytics::SetInstance(nullptr);
        engine::Application::SetVersion(CARPET_VERSION);
        SettingsTest::TearDown();
    }
    std::shared_ptr<SpyAnalytics> analytics;
};

// Analytics sees a count of 1, not 0, so the count is raised before analytics starts.
TEST_F(StartUp, FirstRunAfterInstallation) {
    InitScript::OnBeforeSceneLoadRuntimeMethod();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(settings().getInt("open_app_count"), 1);
    EXPECT_EQ(settings().getString("last_version"), engine::Application::Version());
    EXPECT_EQ(settings().getFloat("player_cash"), 100.0f);
    EXPECT_EQ(analytics->initializations, 1);
    EXPECT_EQ(analytics->openAppCountAtInit, 1);
    EXPECT_EQ(remote->calls, (std::vector<std::string>{"subscribe", "fetch"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "data.sqlite"));
}

TEST_F(StartUp, LaterRunCountsOnAndOverwritesTheSavedVersion) {
    engine::Application::SetVersion("0.9.0");
    InitScript::OnBeforeSceneLoadRuntimeMethod();
    // Differs from the first-run default of 100, so finding 7.5 after the restart proves that it
    // was read back from the save.
    settings().setValue("player_cash", 7.5f);
    settings().DumpConVars();  // what the save scheduler does

    // The next process, with a newer build.
    SQLConnection::ResetForTests();
    engine::Application::SetVersion("1.2.3");
    InitScript::OnBeforeSceneLoadRuntimeMethod();
    EXPECT_EQ(settings().getInt("open_app_count"), 2);
    EXPECT_EQ(settings().getString("last_version"), "1.2.3");
    EXPECT_EQ(settings().getFloat("player_cash"), 7.5f);
}

// Shows the order of the steps by where they stop: the frame rate is already 60, but the count is
// still 0 and analytics has not begun. The lock lasts until the end of the test.
TEST_F(StartUp, ADatabaseErrorStopsStartUpBeforeTheCount) {
    testing_support::LockedDatabase locked(dir / "data.sqlite");
    EXPECT_ANY_THROW(InitScript::OnBeforeSceneLoadRuntimeMethod());
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(settings().getInt("open_app_count"), 0);
    EXPECT_EQ(analytics->initializations, 0);
}

TEST_F(StartUp, ADamagedSaveDoesNotStopStartUp) {
    {
        // The inner block closes the stream, so the text is on disk before start-up opens the
        // file.
        std::ofstream garbage(dir / "data.sqlite", std::ios::binary);
        garbage << "this is not a database, just some text that got here";
    }
    InitScript::OnBeforeSceneLoadRuntimeMethod();
    // A count of 1 shows that the game went on from the defaults, as on a first run.
    EXPECT_EQ(settings().getInt("open_app_count"), 1);
    EXPECT_EQ(analytics->initializations, 1);
}

}  // namespace
