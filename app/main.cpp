// carpet-cleaner: picks the platform, starts the game, runs it, and reports what the run did.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <future>
#include <iomanip>
#include <iostream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/input_files.h"
#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/core/application.h"
#include "engine/core/background_work.h"
#include "engine/core/engine.h"
#include "engine/core/frame_times.h"
#include "engine/core/printable.h"
#include "engine/core/random.h"
#include "engine/core/scene_dump.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/gl_renderer.h"
#include "game/autoplay/autoplay.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/persistence/save_guard.h"
#include "game/persistence/sql_connection.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_index.h"

namespace {

namespace Keys = Tarnwick::Utils::Config::Keys;
using Tarnwick::Sallowby::Save::SaveOutcome;

// SIGTERM or SIGINT: the run stops after the frame it is in and ends as any run ends, going to the
// background (which saves), as closing the window does.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

// Without a frame limit or the built-in player, a headless run plays ten seconds.
constexpr long long kDefaultHeadlessFrames = 600;

void PrepareDataFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    // create_directories would only say "File exists" of a link to nowhere.
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(dir, ec)) && !fs::exists(fs::status(dir, ec)))
        throw std::runtime_error("the data folder " + dir + " is a link to " +
                                 fs::read_symlink(dir, ec).string() + ", which does not exist");
    fs::create_directories(fs::path(dir) / "services");
    engine::Application::SetPersistentDataPath(std::filesystem::canonical(dir).string());
}

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

long long FrameLimit(const Options& options, const PlatformSetup& setup, const InputFiles& files) {
    if (options.frames >= 0) return options.frames;
    long long last = 0;
    for (const auto& s : options.screenshots) last = std::max(last, s.frame);
    // A script's run ends with its last frame, in a window too.
    if (files.playsScript()) return std::max(files.scriptFrames(), last);
    if (options.autoplay > 0 || setup.hasWindow()) return -1;
    return std::max(kDefaultHeadlessFrames, last);
}

// Writes each requested picture once its frame has been drawn (encoded while the run goes
// on). One that cannot be written is reported and the game goes on; false then, so the run can
// end with a failure.
bool TakeScreenshots(const Options& options, const PlatformSetup& setup, long long frame,
                     engine::ScreenshotWriter& writer) {
    bool written = true;
    for (const auto& s : options.screenshots) {
        if (s.frame != frame || !setup.renderer()) continue;
        try {
            writer.Write(setup.renderer()->Capture(), s.file);
            std::cout << "screenshot: frame " << frame << " -> " << s.file << std::endl;
        } catch (const std::runtime_error& e) {
            std::cerr << "carpet-cleaner: " << engine::Printable(e.what()) << std::endl;
            written = false;
        }
    }
    return written;
}

// A picture whose frame never came (the built-in player finished first) is an error too.
bool ReportMissedScreenshots(const Options& options, long long lastFrame) {
    bool all = true;
    for (const auto& s : options.screenshots) {
        if (s.frame <= lastFrame) continue;
        std::cerr << "carpet-cleaner: --screenshot " << s.frame << ":" << s.file
                  << " was not written: the run ended at frame " << lastFrame << std::endl;
        all = false;
    }
    return all;
}

// The game scene's scheduler, when the run got that far.
SaveOutcome LastSave(const engine::Engine& engine) {
    const auto* guard =
        Tarnwick::Sallowby::Save::SaveGuard::Instance(engine.GetSceneByBuildIndex(Scenes::kGame));
    return guard ? guard->LastSave() : SaveOutcome{};
}

// How a run ended, taken while the game is still there: the pictures are waited for after it.
struct RunEnd {
    int exitCode = 0;
    SaveOutcome saved;
    std::string backupPath, databasePath;
    int openAppCount = 0;
};

// The last save decides what this run left on disk: one line when that is not all of it, and
// false then, so the run ends with a failure.
bool ReportSave(const RunEnd& end) {
    const SaveOutcome& saved = end.saved;
    switch (saved.result) {
        case SaveOutcome::Result::NotSaved:
            std::cerr << "carpet-cleaner: the progress of this run was not saved: " << saved.reason
                      << std::endl;
            return false;
        case SaveOutcome::Result::BackupKept:
            std::cerr << "carpet-cleaner: the backup " << end.backupPath
                      << " was not renewed: " << saved.reason << "; the progress of this run is saved in "
                      << end.databasePath << std::endl;
            return false;
        default:
            return true;
    }
}

// Plays the run; what it drew is handed to `screenshots`, which goes on encoding after the game,
// its window and GL are gone.
RunEnd Play(Options options, InputFiles& files, engine::ScreenshotWriter& screenshots) {
    PrepareDataFolder(options.dataDir);
    engine::Random::Seed(options.seedGiven ? options.seed : ClockSeed());

    PlatformSetup setup(options);
    if (setup.windowRefused() && options.autoplay == 0 && options.frames < 0 && !files.playsScript()) {
        // Nobody can play without a window: the built-in player shows the game instead.
        std::cerr << "carpet-cleaner: the built-in player cleans one carpet" << std::endl;
        options.autoplay = 1;
    }
    engine::Engine engine;
    setup.AddSystems(engine);
    files.Attach(engine, setup);
    Scenes::RegisterGame(engine, {.debugPanel = options.debugPanel});
    engine.Boot(Scenes::kLoading);
    setup.AddRenderer(engine);

    const long long limit = FrameLimit(options, setup, files);
    int exitCode = 0;
    long long lastFrame = 0;
    auto afterFrame = [&](long long frame) {
        lastFrame = frame;
        if (!TakeScreenshots(options, setup, frame, screenshots)) exitCode = 1;
        return !stopRequested && (limit < 0 || frame < limit);
    };
    try {
        if (options.autoplay > 0) {
            Autoplay(engine, setup.platform(), options.autoplay, std::cout, afterFrame);
            if (const auto* times = engine.GetSystem<engine::FrameTimes>())
                std::cout << "autoplay: frame time p99 " << std::fixed << std::setprecision(1)
                          << times->RunPercentile99() * 1000 << " ms over " << times->FramesAdded()
                          << " frames" << std::endl;
        } else
            engine::RunFrameLoop(engine, setup.platform(), limit, afterFrame);
    } catch (const std::exception& e) {
        // Whatever stopped the run, what was played is still saved below.
        std::cerr << "carpet-cleaner: " << engine::Printable(e.what()) << std::endl;
        exitCode = 1;
    }
    if (!ReportMissedScreenshots(options, lastFrame)) exitCode = 1;

    // The run ends as a phone app does: it goes to the background, which saves, then closes.
    if (!setup.sentToBackground() && !files.scriptEndsPaused())
        engine::HeadlessPlatform::SendToBackground(engine);
    if (options.dumpScene) engine::DumpScene(engine, std::cout);
    if (!files.FinishRecord()) exitCode = 1;

    RunEnd end;
    end.exitCode = exitCode;
    end.saved = LastSave(engine);
    if (end.saved.result == SaveOutcome::Result::BackupKept) {
        const auto& database = Tarnwick::Utils::SQL::SQLConnection::Instance();
        end.backupPath = database.BackupPath();
        end.databasePath = database.DatabasePath();
    }
    end.openAppCount = Tarnwick::Utils::Config::Settings::Instance().getInt(Keys::kOpenAppCount);
    return end;
}

int Run(const Options& options, InputFiles& files) {
    // Declared first, so that a run that throws still waits for the pictures it began.
    engine::ScreenshotWriter screenshots;
    RunEnd end = Play(options, files, screenshots);
#ifdef __GLIBC__
    // What the game and GL freed goes back to the system while the pictures are encoded: the
    // process then ends without tearing down that much memory.
    std::future<void> trimmed;
    if (screenshots.pending()) trimmed = std::async(engine::kBackgroundLaunch, [] { malloc_trim(0); });
#endif
    // The pictures are encoded while the game saves and shuts down.
    for (const std::string& failure : screenshots.Finish()) {
        std::cerr << "carpet-cleaner: " << engine::Printable(failure) << std::endl;
        end.exitCode = 1;
    }
    if (!ReportSave(end)) end.exitCode = 1;
    // A run that ended before the game scene saved nothing: the count it shows is not on disk.
    const SaveOutcome::Result result = end.saved.result;
    const bool notSaved = result == SaveOutcome::Result::NotSaved || result == SaveOutcome::Result::None;
    std::cout << "carpet-cleaner " << engine::Application::Version()
              << " data=" << engine::Application::PersistentDataPath()
              << " open_app_count=" << end.openAppCount
              << (notSaved                                     ? " (not saved)"
                  : result == SaveOutcome::Result::SaveRemoved ? " (save removed)"
                                                               : "")
              << std::endl;
    return end.exitCode;
}

}  // namespace

// What escapes here is a fault of ours: terminate's report is the one we want then.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    // Past a file-size limit a write must fail (EFBIG) and be reported, not kill the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    Options options;
    if (auto exitCode = ParseOptions(argc, argv, options)) return *exitCode;
    try {
        // A bad script stops the run before the game (and its save) is touched.
        InputFiles files(options);
        return Run(options, files);
    } catch (const std::exception& e) {
        std::cerr << "carpet-cleaner: " << engine::Printable(e.what()) << std::endl;
        return 1;
    }
}
