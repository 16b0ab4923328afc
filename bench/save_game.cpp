// One save of the game (SaveGuard's: the shop's rows, the checked backup, every saveable
// setting) against a small program of ours doing the same with raw sqlite3: the same statements
// on the same rows, the backup a plain copy made durable with fsync. The two alternate in one
// loop in the same folder, so both meet the same disk and the same load; the iteration time is
// the game's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/game_frame.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/config/con_var.h"
#include "game/config/settings.h"
#include "game/persistence/save_guard.h"
#include "game/persistence/sql_connection.h"
#include "game/scenes/scene_index.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::pair<std::string, std::string>>;

void Check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

void Durable(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0 || ::fsync(fd) != 0) throw std::runtime_error("fsync " + path.string());
    ::close(fd);
}

// The reference: what any save of these rows has to do, and no more.
class RawSave {
public:
    RawSave(fs::path folder, Rows shop, Rows settings)
        : main_(folder / "raw.sqlite"),
          folder_(std::move(folder)),
          shop_(std::move(shop)),
          settings_(std::move(settings)) {
        Write([](sqlite3* db) {
            Check(sqlite3_exec(db,
                               "CREATE TABLE IF NOT EXISTS `settings`(`property` UNIQUE, `value`);"
                               "CREATE TABLE IF NOT EXISTS `shop` (`code_name` UNIQUE, `owned`)",
                               nullptr, nullptr, nullptr),
                  db, "create");
        });
    }

    void Save() {
        Write([&](sqlite3* db) {
            Upsert(db, "INSERT OR IGNORE INTO `shop` VALUES (@name , @owned)",
                   "UPDATE `shop` SET `owned` = @owned WHERE `code_name` = @name", shop_);
        });
        const fs::path copy = folder_ / "raw.sqlite.bak.tmp";
        fs::copy_file(main_, copy, fs::copy_options::overwrite_existing);
        Durable(copy, O_RDONLY);
        fs::rename(copy, folder_ / "raw.sqlite.bak");
        Durable(folder_, O_RDONLY | O_DIRECTORY);
        Write([&](sqlite3* db) {
            Upsert(db, "INSERT OR IGNORE INTO `settings` VALUES (@cvar_name , @cvar_value)",
                   "UPDATE `settings` SET `value` = @cvar_value WHERE `property` = @cvar_name", settings_);
        });
    }

private:
    template <class F>
    void Write(F&& body) {
        sqlite3* db = nullptr;
        Check(sqlite3_open_v2(main_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), db,
              "open");
        body(db);
        sqlite3_close(db);
    }

    static void Upsert(sqlite3* db, const char* insertSql, const char* updateSql, const Rows& rows) {
        Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
        sqlite3_stmt* statements[2] = {};
        Check(sqlite3_prepare_v2(db, insertSql, -1, &statements[0], nullptr), db, "prepare");
        Check(sqlite3_prepare_v2(db, updateSql, -1, &statements[1], nullptr), db, "prepare");
        for (const auto& [key, value] : rows)
            for (sqlite3_stmt* s : statements) {
                sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(s, 2, value.c_str(), -1, SQLITE_TRANSIENT);
                Check(sqlite3_step(s), db, "step");
                sqlite3_reset(s);
            }
        for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    }

    fs::path main_, folder_;
    Rows shop_, settings_;
};

// The game headless, its scene loaded behind the loading screen, the save scheduler live. One
// per process: the save database and the settings registry are process-wide.
struct Game {
    Game() {
        Scenes::RegisterGame(engine);
        engine.Boot(Scenes::kLoading);
        engine::RunFrameLoop(engine, platform, 400);
        if (!Guard()) throw std::runtime_error("no save scheduler");
    }

    // The game scene's save scheduler, found by the object the scene gives it rather than by the
    // scheduler's own lookup, which older versions spell otherwise: scripts/perf_table.sh builds
    // this file against them too.
    Tarnwick::Sallowby::Save::SaveGuard* Guard() const {
        const engine::Scene* scene = engine.GetSceneByBuildIndex(Scenes::kGame);
        const engine::GameObject* object = scene ? scene->FindRoot("SaveGuard") : nullptr;
        return object ? object->GetComponent<Tarnwick::Sallowby::Save::SaveGuard>() : nullptr;
    }

    // What a save writes: the shop's rows and the saveable settings, read back from the save.
    Rows Shop() const {
        Rows rows;
        for (const auto& row : Tarnwick::Utils::SQL::SQLConnection::Instance().GetShopList())
            rows.emplace_back(row.CodeName, row.Owned ? "1" : "0");
        return rows;
    }
    Rows Settings() const {
        Rows rows;
        for (const auto* cv : Tarnwick::Utils::Config::Settings::Instance().RegisteredConVars())
            if (cv->CanBeSaved()) rows.emplace_back(cv->getName(), cv->ValueText());
        return rows;
    }

    bench::DataDir dir;
    engine::HeadlessPlatform platform;
    engine::Engine engine;
};

template <class F>
double Timed(F&& save) {
    const auto start = std::chrono::steady_clock::now();
    save();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SaveGame(benchmark::State& state) {
    static Game game;
    auto& guard = *game.Guard();
    const fs::path folder =
        fs::path(Tarnwick::Utils::SQL::SQLConnection::Instance().DatabasePath()).parent_path();
    RawSave reference(folder, game.Shop(), game.Settings());
    double saves = 0, raw = 0;
    for (auto _ : state) {
        const double seconds = Timed([&] { guard.ForceSaveGame(); });
        state.SetIterationTime(seconds);
        saves += seconds;
        raw += Timed([&] { reference.Save(); });
    }
    if (guard.LastSave().Failed())
        state.SkipWithError(("the save failed: " + guard.LastSave().reason).c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = saves * 1e3 / n;
    state.counters["reference_ms"] = raw * 1e3 / n;
    state.counters["over_reference"] = saves / raw;
    state.counters["shop_rows"] = static_cast<double>(game.Shop().size());
    state.counters["settings"] = static_cast<double>(game.Settings().size());
}
BENCHMARK(BM_SaveGame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
