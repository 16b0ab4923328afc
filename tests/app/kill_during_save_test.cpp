// The game killed (SIGKILL) at random moments while it saves, many times in a row: every next
// start must succeed, with a database holding a complete save — the last one or the one after
// it, if the kill came just after its commit — and a readable backup. The suite kills 60 times;
// `make soak` runs several of these at once, each on its own data folder, with CARPET_KILLS
// kills each (and CARPET_KILL_SEED to vary the moments).
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/core/engine.h"
#include "game/config/init_script.h"
#include "game/config/settings.h"
#include "game/persistence/save_guard.h"
#include "game/persistence/sql_connection.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"

namespace {

using Tarnwick::Utils::Config::Settings;

// The child: the game's start-up, then saves as fast as it can, each with a new carpet count,
// reporting every finished save on the pipe.
[[noreturn]] void SaveForever(int reportFd) {
    Tarnwick::Utils::SQL::SQLConnection::ConnectSettings();
    Tarnwick::Utils::Save::InitScript::OnBeforeSceneLoadRuntimeMethod();
    engine::Engine e;
    auto& guard = e.CreateScene("game").CreateObject("g").AddComponent<Tarnwick::Sallowby::Save::SaveGuard>();
    for (int n = Settings::Instance().getInt("player_carpet") + 1;; ++n) {
        Settings::Instance().setValue("player_carpet", n);
        guard.ForceSaveGame();
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
    }
}

struct SaveState {
    int rows = 0;
    int carpet = -1;
};

SaveState ReadSave(const std::string& file) {
    // Read-write, as the game opens it: a journal left by the kill is rolled back first.
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    EXPECT_EQ(db.execAndGet("PRAGMA quick_check").getString(), "ok") << file;
    SaveState s;
    s.rows = db.execAndGet("SELECT count(*) FROM settings").getInt();
    SQLite::Statement q(db, "SELECT value FROM settings WHERE property = 'player_carpet'");
    if (q.executeStep()) s.carpet = std::stoi(q.getColumn(0).getString());
    return s;
}

using testing_support::FromEnvironment;
using testing_support::GameBinary;

}  // namespace

TEST(KillDuringSave, EveryRestartFindsACompleteSave) {
    const int kills = FromEnvironment("CARPET_KILLS", 60);
    testing_support::TempDataDir dir;
    std::mt19937 rng(static_cast<std::mt19937::result_type>(FromEnvironment("CARPET_KILL_SEED", 20261223)));
    int lastReported = 0;
    int killedMidRun = 0;

    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(fds[1]);
        }
        close(fds[1]);
        // Once it is saving, kill it at a random moment.
        int first = 0;
        ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        lastReported = first;
        usleep(std::uniform_int_distribution<int>(0, 20'000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";
        for (int n; read(fds[0], &n, sizeof n) == sizeof n;) lastReported = n;
        close(fds[0]);

        SaveState main = ReadSave((dir / "data.sqlite").string());
        EXPECT_EQ(main.rows, 30);
        EXPECT_TRUE(main.carpet == lastReported || main.carpet == lastReported + 1)
            << "saved " << main.carpet << ", last reported " << lastReported;
        if (main.carpet == lastReported + 1) ++killedMidRun;
        // The backup holds the settings of the save before the last; only the very first
        // save leaves it without them.
        SaveState backup = ReadSave((dir / "data.sqlite.bak").string());
        if (round > 0) {
            EXPECT_EQ(backup.rows, 30);
        }

        // The real game starts on what was left.
        std::string cmd =
            GameBinary() + " --headless --frames 1 --data-dir " + dir.path().string() + " > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    std::cout << kills << " kills, " << killedMidRun << " of them right after a commit" << std::endl;
}
