// Renewing the backup at each save: the old backup is only ever replaced by a verified copy, so
// a failed or interrupted save never loses it.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/config/con_var.h"
#include "game/persistence/backup_file.h"
#include "game/persistence/sql_connection.h"
#include "tests/support/file_bytes.h"
#include "tests/support/save_damage.h"
#include "tests/support/settings_fixture.h"

namespace {
using namespace Tarnwick::Utils::Config;
using Tarnwick::Utils::SQL::ReplaceBackupSafely;
using Tarnwick::Utils::SQL::SaveFileProblem;
using Tarnwick::Utils::SQL::SQLConnection;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

// Works on real files in the fixture's directory and compares them byte for byte, so even a small
// change to a backup that should be kept is noticed.
class BackupRenewal : public testing_support::SettingsTest {
protected:
    fs::path Main() const { return dir / "data.sqlite"; }
    fs::path Bak() const { return dir / "data.sqlite.bak"; }
    fs::path Tmp() const { return dir / "data.sqlite.bak.tmp"; }

    // Writes a single row, so a different number gives the main file different content from the
    // last backup.
    void Save(int carpet) {
        ConVarInteger cv("player_carpet", carpet, false, true);
        database().WriteConVars({&cv});
    }
};

TEST_F(BackupRenewal, CopiesAVerifiedMainFileOverTheBackup) {
    Save(1);
    database().RenewBackup();
    // Renewal leaves the connection closed, so the files can be read directly afterwards.
    EXPECT_FALSE(database().IsOpen());
    EXPECT_EQ(ReadBytes(Bak()), ReadBytes(Main()));
    EXPECT_EQ(SaveFileProblem(Bak()), std::nullopt);
    EXPECT_FALSE(fs::exists(Tmp()));
    // The next save replaces it again; operations reopen the connection by themselves.
    Save(2);
    database().RenewBackup();
    EXPECT_EQ(ReadBytes(Bak()), ReadBytes(Main()));
}

TEST_F(BackupRenewal, AMainFileThatFailsTheCheckLeavesTheOldBackupByteIdentical) {
    Save(1);
    database().RenewBackup();
    const std::string goodBackup = ReadBytes(Bak());
    // The main file is damaged between two saves.
    std::string damaged = ReadBytes(Main());
    // Overwrites exactly the 16 bytes of SQLite's header string, so the file keeps its length but
    // is no longer a database.
    damaged.replace(0, 16, "garbage garbage!");
    WriteBytes(Main(), damaged);

    EXPECT_THROW(database().RenewBackup(), std::runtime_error);
    EXPECT_EQ(ReadBytes(Bak()), goodBackup);
    EXPECT_FALSE(fs::exists(Tmp()));
    EXPECT_EQ(ReadBytes(Main()), damaged);  // the main file is not touched either
}

TEST_F(BackupRenewal, IndexDamageThatQuickCheckMissesNeverReplacesAGoodBackup) {
    Save(1);
    database().RenewBackup();
    const std::string goodBackup = ReadBytes(Bak());
    // SQLite's quick check does not compare indexes with their tables, so only the full integrity
    // check can report this damage.
    testing_support::FlipByteInIndex(Main());
    try {
        database().RenewBackup();
        FAIL() << "a damaged copy became the backup";
    } catch (const std::runtime_error& e) {
        const std::string line = e.what();
        // A search limited to position 0 means "starts with". The row number and index name are
        // left open, and the message names the main file although the copy was checked.
        EXPECT_EQ(line.rfind("the copy of " + Main().string() + " is not a sound save: row ", 0), 0u) << line;
        EXPECT_NE(line.find("missing from index"), std::string::npos) << line;
    }
    EXPECT_EQ(ReadBytes(Bak()), goodBackup);
    EXPECT_FALSE(fs::exists(Tmp()));
}

TEST_F(BackupRenewal, ADirectoryInTheBackupsPlaceIsKeptAsideAndTheBackupWritten) {
    Save(1);
    fs::create_directory(Bak());
    // The file inside makes the directory non-empty and later proves that it was moved with its
    // contents, not deleted.
    WriteBytes(Bak() / "inside", "kept");
    database().RenewBackup();
    EXPECT_EQ(ReadBytes(Bak()), ReadBytes(Main()));
    EXPECT_EQ(ReadBytes(dir / "data.sqlite.bak.corrupt-20261223-120501" / "inside"), "kept");
}

TEST_F(BackupRenewal, ATruncatedMainFileNeverReplacesAGoodBackup) {
    // 300 values of 100 characters make at least 30,000 bytes, so cutting the file in half loses
    // real data while the header at the front survives.
    for (int i = 0; i < 300; ++i) {
        ConVarString cv("row_" + std::to_string(i), std::string(100, 'v'), false, true);
        database().WriteConVars({&cv});
    }
    database().RenewBackup();
    const std::string goodBackup = ReadBytes(Bak());
    const std::string whole = ReadBytes(Main());
    WriteBytes(Main(), whole.substr(0, whole.size() / 2));
    EXPECT_THROW(database().RenewBackup(), std::runtime_error);
    EXPECT_EQ(ReadBytes(Bak()), goodBackup);
    EXPECT_FALSE(fs::exists(Tmp()));
}

TEST_F(BackupRenewal, AMissingMainFileFailsAndKeepsTheBackup) {
    Save(1);
    database().RenewBackup();
    const std::string goodBackup = ReadBytes(Bak());
    fs::remove(Main());
    // Any exception will do here, unlike the damaged files, which must give std::runtime_error.
    EXPECT_ANY_THROW(database().RenewBackup());
    EXPECT_EQ(ReadBytes(Bak()), goodBackup);
    EXPECT_FALSE(fs::exists(Tmp()));
}

TEST_F(BackupRenewal, ALeftoverTemporaryFileFromAnInterruptedSaveIsReplaced) {
    Save(1);
    // No backup exists yet, so the one compared below can only come from this renewal; reusing the
    // leftover bytes would make it differ.
    WriteBytes(Tmp(), "half a copy from a save that was killed");
    database().RenewBackup();
    EXPECT_FALSE(fs::exists(Tmp()));
    EXPECT_EQ(ReadBytes(Bak()), ReadBytes(Main()));
}

TEST_F(BackupRenewal, TheRenewedBackupRestoresTheSaveWhenTheMainFileIsLost) {
    Save(7);
    database().RenewBackup();
    fs::remove(Main());
    // Drops the current connection object, so the next database() call starts afresh, finds the
    // main file gone and has to use the backup.
    SQLConnection::ResetForTests();
    const auto rows = database().GetConVars();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second, "7");
}

TEST_F(BackupRenewal, NothingIsLoggedByASuccessfulRenewal) {
    Save(1);
    // Capturing starts after the save, so only lines from the renewal count.
    engine::Log::Capture capture;
    database().RenewBackup();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(ReplaceBackupSafely, WorksOnPlainPaths) {
    testing_support::TempDataDir dir;
    {
        // The inner scope closes the database before its file is copied.
        SQLite::Database db((dir / "a.sqlite").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE `settings`(`property` UNIQUE, `value`)");
    }
    ReplaceBackupSafely(dir / "a.sqlite", dir / "a.sqlite.bak");
    EXPECT_EQ(ReadBytes(dir / "a.sqlite.bak"), ReadBytes(dir / "a.sqlite"));
    // SQLite itself opens a zero-length file as a valid empty database, so this has to be refused
    // on purpose. The good backup made above must survive the attempt.
    WriteBytes(dir / "b.sqlite", "");  // an empty file is not a save worth keeping
    EXPECT_THROW(ReplaceBackupSafely(dir / "b.sqlite", dir / "a.sqlite.bak"), std::runtime_error);
    EXPECT_EQ(SaveFileProblem(dir / "a.sqlite.bak"), std::nullopt);
}

}  // namespace
