// Linked into every test program of the game: after each test, the process-wide state the game
// keeps (settings registry, save connection, installed services, the renderer's settings) goes
// back to how a fresh process has it. ctest runs each test in a process of its own; a program
// run whole must not let one test's leftovers reach the next. What a fixture's engine kept
// (clock, application facts, posted work) went with it; what was set or posted while no engine
// lived is reset with the engine's state without one.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/graphics/render_pipeline.h"
#include "game/config/settings.h"
#include "game/persistence/sql_connection.h"
#include "services/ad_mediation.h"
#include "services/analytics.h"
#include "services/android_bridge.h"
#include "services/attribution.h"
#include "services/browser.h"
#include "services/local_notifications.h"
#include "services/remote_config_service.h"

namespace {

class ProcessStateReset : public ::testing::EmptyTestEventListener {
    // After the test's fixture is gone, so nothing of the test still holds what is reset.
    void OnTestEnd(const ::testing::TestInfo&) override {
        // The registry's variables and remote object first: they still talk to the services.
        Tarnwick::Utils::Config::Settings::ResetForTests();
        Tarnwick::Utils::SQL::SQLConnection::ResetForTests();
        services::AdMediation::SetInstance(nullptr);
        services::Analytics::SetInstance(nullptr);
        services::android::AndroidBridge::SetInstance(nullptr);
        services::Attribution::SetInstance(nullptr);
        services::Browser::SetInstance(nullptr);
        services::LocalNotifications::SetInstance(nullptr);
        services::RemoteConfigService::SetInstance(nullptr);
        engine::RenderPipeline::Use(engine::RenderPipelineSettings::Low());
        engine::Engine::ResetStateWithoutEngine();
    }
};

// Before main: gtest_main runs the tests, so the listener is added while statics are made.
const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
    return true;
}();

}  // namespace
