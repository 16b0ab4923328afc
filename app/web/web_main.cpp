// carpet-cleaner in a page: the same game as the window build, driven by the page's animation
// frames instead of a loop of our own. The page (page.js) has read the save folder in from
// IndexedDB before main runs and turns the address's switches into the command line.
#include <SQLiteCpp/SQLiteCpp.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/frame_times.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/scene_dump.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/web/web_page.h"
#include "game/autoplay/autoplay.h"
#include "game/persistence/save_guard.h"
#include "game/persistence/sql_connection.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_index.h"
#include "services/android_bridge.h"
#include "services/local_android.h"

namespace {

using Tarnwick::Sallowby::Save::SaveGuard;

// The size and time of a file, to see that it changed since the last look.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(path, error);
    if (error) return {};
    stamp.time = std::filesystem::last_write_time(path, error);
    return error ? FileStamp{} : stamp;
}

class WebGame {
public:
    explicit WebGame(const Options& options) : options_(options), setup_(options) {
        engine::Application::SetPersistentDataPath(options.dataDir);
        engine::Random::Seed(options.seedGiven ? options.seed : ClockSeed());
        // The vibrator stand-in keeps its records and buzzes the phone too.
        auto android = std::make_shared<services::android::LocalAndroid>();
        android->SetBuzzer(engine::web::Vibrate);
        services::ServiceSlot<services::android::AndroidBridge>::SetInstance(android);

        setup_.AddSystems(engine_);
        Scenes::RegisterGame(engine_, {.debugPanel = options.debugPanel});
        engine_.Boot(Scenes::kLoading);
        setup_.AddRenderer(engine_);
        if (auto* times = engine_.GetSystem<engine::FrameTimes>()) times->SetShown(options.showFrameTime);
        if (options.autoplay > 0) autoplay_.emplace(engine_, setup_.platform(), options.autoplay, log_);
        engine::web::SetPageStateText("phase", "loading");
        // The start-up wrote the save (the open count, the version): keep it at once.
        PersistIfChanged();
    }

    // One animation frame of the page.
    void Tick() {
        if (stopped_) return;
        // A screen faster than the target rate gets frames at that rate, not faster.
        const auto now = std::chrono::steady_clock::now();
        const int target = engine::Application::TargetFrameRate();
        if (target > 0 && frames_ > 0 &&
            now - lastFrame_ < std::chrono::duration<double>(1.0 / target) - kFrameSlack)
            return;
        lastFrame_ = now;
        try {
            if (autoplay_ && !autoplay_->BeforeFrame()) FinishAutoplay();
            if (!engine::RunOneFrame(engine_, setup_.platform())) {
                Stop();
                return;
            }
            ++frames_;
            if (autoplay_) autoplay_->AfterFrame();
            if (autoplay_ && autoplay_->Done()) FinishAutoplay();
        } catch (const std::exception& e) {
            std::cerr << "carpet-cleaner: " << e.what() << std::endl;
            if (autoplay_) {
                autoplay_.reset();
                engine::web::SetPageStateText("autoplay", std::string("failed: ") + e.what());
            } else {
                Stop();
                engine::web::ShowPageError(std::string("The game stopped: ") + e.what());
            }
        }
        AfterFrame();
    }

    // The page was hidden (true) or shown again: the application's background of a phone.
    void SetBackground(bool background) {
        engine::SdlPlatform* sdl = setup_.sdl();
        if (!sdl) return;
        background ? sdl->ToBackground(engine_) : sdl->ToForeground(engine_);
        PersistIfChanged();
        if (background) engine::web::PersistSaveFolder();
    }

    std::string DumpScene() const {
        std::ostringstream out;
        engine::DumpScene(engine_, out);
        return out.str();
    }

private:
    // A frame may start this much early: animation frames do not come exactly on time.
    static constexpr std::chrono::milliseconds kFrameSlack{3};

    static std::uint64_t ClockSeed() {
        return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }

    void AfterFrame() {
        WatchSaves();
        PersistIfChanged();
        engine::web::SetPageState("frames", static_cast<double>(frames_));
        // Milliseconds since the navigation began (the page's clock), for start-up figures.
        if (frames_ == 1) engine::web::SetPageState("firstFrameMs", emscripten_get_now());
        if (!playing_ && engine_.GetSceneByBuildIndex(Scenes::kGame) &&
            !engine_.GetSceneByBuildIndex(Scenes::kLoading)) {
            playing_ = true;
            engine::web::SetPageState("firstGameFrame", static_cast<double>(frames_));
            engine::web::SetPageState("gameShownMs", emscripten_get_now());
            engine::web::SetPageStateText("phase", "playing");
            std::cout << "carpet-cleaner: first game frame " << frames_ << std::endl;
        }
    }

    // Each save of the scene's scheduler is written through to the browser's storage.
    void WatchSaves() {
        SaveGuard* guard = SaveGuard::Instance(engine_.GetSceneByBuildIndex(Scenes::kGame));
        if (guard == watched_) return;
        watched_ = guard;
        if (guard) guard->OnSaveGame.Subscribe([this] { PersistIfChanged(); });
    }

    // The save files changed since the last write to storage (a save, or a setting written
    // through at once): write again.
    void PersistIfChanged() {
        const std::string folder = engine::Application::PersistentDataPath();
        const FileStamp main = StampOf(folder + "/data.sqlite"),
                        backup = StampOf(folder + "/data.sqlite.bak");
        if (main == persistedMain_ && backup == persistedBackup_) return;
        persistedMain_ = main;
        persistedBackup_ = backup;
        engine::web::PersistSaveFolder();
    }

    void FinishAutoplay() {
        const AutoplaySummary summary = autoplay_->Finish();
        autoplay_.reset();
        if (auto* times = engine_.GetSystem<engine::FrameTimes>())
            std::cout << "autoplay: frame time p99 " << std::fixed << std::setprecision(1)
                      << times->RunPercentile99() * 1000 << " ms over " << times->FramesAdded() << " frames"
                      << std::endl;
        // As at the end of a desktop run, what was played is saved; the game then goes on.
        if (SaveGuard* guard = SaveGuard::Instance(engine_.GetSceneByBuildIndex(Scenes::kGame)))
            guard->ForceSaveGame();
        PersistIfChanged();
        engine::web::SetPageState("autoplayCarpets", summary.carpets);
        engine::web::SetPageStateText("autoplay", "done");
    }

    void Stop() {
        stopped_ = true;
        emscripten_cancel_main_loop();
        engine::web::SetPageStateText("phase", "stopped");
    }

    Options options_;
    // The console as a plain stream: the built-in player's live bar is for terminals.
    std::ostream log_{std::cout.rdbuf()};
    PlatformSetup setup_;
    engine::Engine engine_;
    std::optional<AutoplayRun> autoplay_;
    SaveGuard* watched_ = nullptr;
    FileStamp persistedMain_, persistedBackup_;
    std::chrono::steady_clock::time_point lastFrame_{};
    long long frames_ = 0;
    bool playing_ = false;
    bool stopped_ = false;
};

WebGame* game = nullptr;

}  // namespace

// Called by the page (page.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void carpet_set_background(int background) {
    if (game) game->SetBackground(background != 0);
}

// The text of --dump-scene; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* carpet_dump_scene() {
    static std::string text;
    text = game ? game->DumpScene() : std::string();
    return text.c_str();
}

// The save's settings rows as a JSON object of texts, read from the file as it is now; "{}"
// without a save, and {"error": ...} when the file cannot be read.
EMSCRIPTEN_KEEPALIVE const char* carpet_settings() {
    static std::string text;
    nlohmann::ordered_json rows = nlohmann::ordered_json::object();
    const std::string path = engine::Application::PersistentDataPath() + "/data.sqlite";
    try {
        if (std::filesystem::exists(path)) {
            SQLite::Database database(path, SQLite::OPEN_READONLY);
            SQLite::Statement query(database, "SELECT `property`, `value` FROM `settings`");
            while (query.executeStep()) rows[query.getColumn(0).getString()] = query.getColumn(1).getString();
        }
    } catch (const std::exception& e) {
        rows = {{"error", e.what()}};
    }
    text = rows.dump();
    return text.c_str();
}
}

int main(int argc, char** argv) {
    Options options;
    if (auto exitCode = ParseOptions(argc, argv, options)) {
        engine::web::ShowPageError("The address's switches are not understood (see the console).");
        return *exitCode;
    }
    options.dataDir = engine::web::kSaveFolder;
    engine::web::KeepSdlNeeds();
    try {
        std::filesystem::create_directories(std::filesystem::path(options.dataDir) / "services");
        game = new WebGame(options);  // lives as long as the page
    } catch (const std::exception& e) {
        std::cerr << "carpet-cleaner: " << e.what() << std::endl;
        engine::web::ShowPageError(std::string("The game could not start: ") + e.what());
        return 1;
    }
    // The page's animation frames drive the game; main returns and the page lives on.
    emscripten_set_main_loop([] { game->Tick(); }, 0, false);
    return 0;
}
