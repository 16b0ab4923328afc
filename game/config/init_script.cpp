#include "game/config/init_script.h"

#include <cstdint>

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
    // Counts process starts; wraps like IncrementConVar rather than overflowing.
    const auto starts = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(settings.getInt(Config::Keys::kOpenAppCount)) + 1u);
    settings.setValue(Config::Keys::kOpenAppCount, starts);
    settings.setValue(Config::Keys::kLastVersion, engine::Application::Version());
    services::Analytics::Instance().Initialize();
}

}  // namespace Tarnwick::Utils::Save
