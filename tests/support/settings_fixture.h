#pragma once
// A test with its own data folder, a hand-driven remote-configuration service, a simulated wall
// clock, the registry connected to the save database as start-up does, and both let go of
// afterwards, so tests can also share one process (running a test program directly).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/clock.h"
#include "game/config/settings.h"
#include "game/persistence/sql_connection.h"
#include "services/remote_config_service.h"
#include "tests/support/fake_remote_config.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// 2026-12-23 12:05:01 UTC.
inline constexpr std::int64_t kTestNowMillis = 1798027501000;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WallClock::Simulate(kTestNowMillis);
        remote = FakeRemoteConfig::Install();
        Tarnwick::Utils::SQL::SQLConnection::ConnectSettings();
    }
    void TearDown() override {
        Tarnwick::Utils::Config::Settings::ResetForTests();
        Tarnwick::Utils::SQL::SQLConnection::ResetForTests();
        services::RemoteConfigService::SetInstance(nullptr);
        engine::WallClock::UseSystemClock();
    }

    Tarnwick::Utils::Config::Settings& settings() { return Tarnwick::Utils::Config::Settings::Instance(); }
    Tarnwick::Utils::SQL::SQLConnection& database() {
        return Tarnwick::Utils::SQL::SQLConnection::Instance();
    }

    TempDataDir dir;
    std::shared_ptr<FakeRemoteConfig> remote;
};

}  // namespace testing_support
