/*
 * Brings the settings up at process start: defaults first, saved values over them, then the values
 * that belong to this run.
 */
#include "game/config/init_script.h"

#include "engine/core/application.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "services/analytics.h"

namespace Tarnwick::Utils::Save {

void InitScript::OnBeforeSceneLoadRuntimeMethod() {
    using Config::Settings;
    engine::Application::SetTargetFrameRate(60);
    Settings& settings = Settings::Instance();
    settings.LoadDefaults();
    settings.LoadSave();
    // Counts process starts; holds at the largest value like every counter.
    settings.IncrementConVar(Config::Keys::kOpenAppCount);
    // Must follow LoadSave, which would otherwise put the saved version back over the running one.
    settings.setValue(Config::Keys::kLastVersion, engine::Application::Version());
    services::Analytics::Instance().Initialize();
}

}  // namespace Tarnwick::Utils::Save
