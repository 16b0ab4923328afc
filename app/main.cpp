// carpet-cleaner: picks the platform, starts the game, and reports what the run did.
#include <chrono>
#include <filesystem>
#include <iostream>

#include "app/options.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/config/settings.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_index.h"

namespace {

// Without a frame limit a headless run plays ten seconds.
constexpr long long kDefaultHeadlessFrames = 600;

void PrepareDataFolder(const std::string& dir) {
    std::filesystem::create_directories(std::filesystem::path(dir) / "services");
    engine::Application::SetPersistentDataPath(std::filesystem::canonical(dir).string());
}

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int Run(const Options& options) {
    PrepareDataFolder(options.dataDir);
    engine::Random::Seed(options.seedGiven ? options.seed : ClockSeed());

    engine::Engine engine;
    engine::HeadlessPlatform platform;
    Scenes::RegisterGame(engine);
    engine.Boot(Scenes::kGame);
    engine::RunFrameLoop(engine, platform, options.frames >= 0 ? options.frames : kDefaultHeadlessFrames);

    // The run ends as a phone app does: it goes to the background, which saves, then closes.
    engine::HeadlessPlatform::SendToBackground(engine);

    std::cout << "carpet-cleaner " << engine::Application::Version()
              << " data=" << engine::Application::PersistentDataPath() << " open_app_count="
              << Tarnwick::Utils::Config::Settings::Instance().getInt("open_app_count") << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto exitCode = ParseOptions(argc, argv, options)) return *exitCode;
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "carpet-cleaner: " << e.what() << std::endl;
        return 1;
    }
}
