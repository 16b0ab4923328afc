// Saving when the disk takes no more: a file-size limit (RLIMIT_FSIZE, set in a child process,
// with SIGXFSZ ignored as the game ignores it) makes every write past it fail with EFBIG, as a
// full disk fails with ENOSPC. Nothing crashes, the previous save stays whole, the run's progress
// goes into the main file when only the backup copy fails, and once there is room again the
// next periodic save succeeds.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/config/init_script.h"
#include "game/config/settings.h"
#include "game/persistence/save_guard.h"
#include "game/persistence/sql_connection.h"
#include "tests/support/file_bytes.h"
#include "tests/support/frame_step.h"
#include "tests/support/save_damage.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using Tarnwick::Sallowby::Save::SaveGuard;
using Result = Tarnwick::Sallowby::Save::SaveOutcome::Result;
using Tarnwick::Utils::Config::Settings;
using Tarnwick::Utils::SQL::SQLConnection;
using testing_support::ReadBytes;

using testing_support::kFrame;

void LimitFileSize(rlim_t bytes) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

std::string Saved(const fs::path& file, const char* property) {
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, std::string("SELECT value FROM settings WHERE property = '") + property + "'");
    return q.executeStep() ? q.getColumn(0).getString() : "(none)";
}

// The child's whole run: the game's start-up, the save scheduler with the shop's write, then
// periodic saves under shrinking and growing limits.
void SaveUnderLimits() {
    std::signal(SIGXFSZ, SIG_IGN);
    testing_support::TempDataDir dir;
    const fs::path main = dir / "data.sqlite", backup = dir / "data.sqlite.bak";
    SQLConnection::ConnectSettings();
    Tarnwick::Utils::Save::InitScript::OnBeforeSceneLoadRuntimeMethod();
    engine::Engine engine;
    auto& guard = engine.CreateScene("game").CreateObject("SaveGuard").AddComponent<SaveGuard>();
    guard.OnBeforeSaveGame.Subscribe([] { SQLConnection::Instance().WriteShop({{"vacuum", true}}); });
    auto periodicSave = [&](int carpet) {
        Settings::Instance().setValue("player_carpet", carpet);
        for (int i = 0; i < 30 * 60; ++i) engine.Step(kFrame);
    };
    engine::Log::Capture log;

    periodicSave(1);
    ASSERT_EQ(guard.LastSave().result, Result::Saved);
    const std::string firstMain = ReadBytes(main), firstBackup = ReadBytes(backup);

    // No room even for the journal: nothing of this save is written, the last one stays whole.
    LimitFileSize(4096);
    periodicSave(2);
    EXPECT_EQ(guard.LastSave().result, Result::NotSaved);
    EXPECT_FALSE(guard.LastSave().reason.empty());
    EXPECT_EQ(ReadBytes(main), firstMain);
    EXPECT_EQ(ReadBytes(backup), firstBackup);

    // Room for the journal and for writes inside the file, not for a whole copy of it: the
    // progress is saved, the backup stays as it was, no half copy is left.
    LimitFileSize(firstMain.size() - 1);
    periodicSave(3);
    EXPECT_EQ(guard.LastSave().result, Result::BackupKept);
    EXPECT_NE(guard.LastSave().reason.find("File too large"), std::string::npos) << guard.LastSave().reason;
    EXPECT_EQ(Saved(main, "player_carpet"), "3");
    EXPECT_EQ(ReadBytes(backup), firstBackup);
    EXPECT_FALSE(fs::exists(dir / "data.sqlite.bak.tmp"));

    // Room again: the periodic save, still going, succeeds.
    LimitFileSize(RLIM_INFINITY);
    periodicSave(4);
    EXPECT_EQ(guard.LastSave().result, Result::Saved);
    EXPECT_EQ(Saved(main, "player_carpet"), "4");
    EXPECT_EQ(Saved(backup, "player_carpet"), "4");  // the copy of the whole save
    EXPECT_TRUE(testing_support::PassesIntegrityCheck(backup));
    // Each failure was reported once, in one line.
    EXPECT_EQ(log.Lines().size(), 2u);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

}  // namespace

TEST(FullDisk, SavesFailCleanlyUnderAFileSizeLimitAndSucceedOnceThereIsRoom) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveUnderLimits();
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the failures above, from the child";
}
