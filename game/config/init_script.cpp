#include "game/config/init_script.h"

#include "engine/core/application.h"
#include "game/config/settings.h"
#include "services/analytics.h"

namespace Tarnwick::Utils::Save {

void InitScript::OnBeforeSceneLoadRuntimeMethod() {
    using Config::Settings;
    engine::Application::SetTargetFrameRate(60);
    Settings& settings = Settings::Instance();
    settings.LoadDefaults();
    settings.LoadSave();
    // Counts process starts; holds at the largest value like every counter.
    settings.IncrementConVar("open_app_count");
    settings.setValue("last_version", engine::Application::Version());
    services::Analytics::Instance().Initialize();
}

}  // namespace Tarnwick::Utils::Save
