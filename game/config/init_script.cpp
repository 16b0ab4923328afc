#include "game/config/init_script.h"

#include <cstdint>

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
    // Counts process starts; wraps like IncrementConVar rather than overflowing.
    const auto starts =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(settings.getInt("open_app_count")) + 1u);
    settings.setValue("open_app_count", starts);
    settings.setValue("last_version", engine::Application::Version());
    services::Analytics::Instance().Initialize();
}

}  // namespace Tarnwick::Utils::Save
