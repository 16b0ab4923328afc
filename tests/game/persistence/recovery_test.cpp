// A main database file that exists but is not a sound save must not stop the game from
// starting: it is kept under a time-stamped name, the backup is restored if it is sound, otherwise
// it is kept aside too and the game starts fresh; exactly one error line names the files.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "game/persistence/backup_file.h"
#include "game/persistence/sql_connection.h"
#include "tests/support/file_bytes.h"
#include "tests/support/locked_database.h"
#include "tests/support/save_damage.h"
#include "tests/support/settings_fixture.h"

namespace {
using Tarnwick::Utils::SQL::SaveFileProblem;
using Tarnwick::Utils::SQL::SQLConnection;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

// kTestNowMillis is 2026-12-23 12:05:01 UTC.
constexpr const char* kAsideName = "data.sqlite.corrupt-20261223-120501";
// The stamp is the same as in kAsideName because both files are moved while the test clock stands
// at one moment; the suffix follows each file's full name, so the two cannot collide.
constexpr const char* kBackupAsideName = "data.sqlite.bak.corrupt-20261223-120501";

// A real save with enough rows to span many pages, so that a truncation cuts into its tables.
void MakeSave(const fs::path& path, const std::string& marker) {
    // The path must not already hold these tables: CREATE TABLE has no IF NOT EXISTS, so a second
    // call on the same file throws.
    SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(
        "CREATE TABLE `settings`(`property` UNIQUE, `value`); CREATE TABLE `shop` (`code_name` UNIQUE, "
        "`owned`)");
    // One transaction covers all the inserts, which spares a separate commit for each row; if
    // anything throws before commit(), its destructor rolls the rows back.
    SQLite::Transaction tx(db);
    SQLite::Statement insert(db, "INSERT INTO settings VALUES (?, ?)");
    // 400 values of 100 bytes make 40,000 bytes before names and the index are counted, so half of
    // the file is still many pages.
    for (int i = 0; i < 400; ++i) {
        insert.bind(1, "row_" + std::to_string(i));
        insert.bind(2, std::string(100, 'v'));
        insert.exec();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next round's bind would fail without this.
        insert.reset();
    }
    // The marker goes in last, as row 401, because the tests read it back as rows.back().
    db.exec("INSERT INTO settings VALUES ('marker', '" + marker + "')");
    tx.commit();
}

enum class Damage { Garbage, TruncatedHalf, TruncatedHeader, Empty, IndexFlip, ForeignSchema, MissingColumn };
enum class Backup { None, Good, Unreadable };

// The label becomes the end of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores, as GoogleTest requires.
struct RecoveryCase {
    const char* label;
    Damage damage;
    Backup backup;
};

class DamagedMainFile : public testing_support::SettingsTest,
                        public ::testing::WithParamInterface<RecoveryCase> {
protected:
    fs::path Main() const { return dir / "data.sqlite"; }
    fs::path Bak() const { return dir / "data.sqlite.bak"; }

    // Returns the damaged bytes instead of writing them to Main(), so the test can later compare
    // the kept file with them. Saves that have to be built first go through whole.sqlite, which is
    // removed again so that the folder holds only the files under test.
    std::string Damaged(Damage damage) {
        switch (damage) {
            case Damage::Garbage: {
                std::string bytes;
                // A fixed formula gives the same bytes on each run: 13, 151, 38 and so on, all
                // from 0 to 250. The first byte is not the 'S' that starts a SQLite header.
                for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
                return bytes;
            }
            case Damage::TruncatedHalf:
            case Damage::TruncatedHeader: {
                MakeSave(dir / "whole.sqlite", "main");
                std::string bytes = ReadBytes(dir / "whole.sqlite");
                fs::remove(dir / "whole.sqlite");
                // Half the file keeps the header but loses pages that the header counts; 50 bytes
                // do not even hold SQLite's 100-byte header.
                return bytes.substr(0, damage == Damage::TruncatedHalf ? bytes.size() / 2 : 50);
            }
            case Damage::Empty:
                // SQLite itself opens a zero-length file as a new, empty database without an
                // error, so this case needs a check that goes beyond opening the file.
                return {};
            // Sound to quick_check, or valid SQLite: found only by the full check.
            case Damage::IndexFlip:
            case Damage::ForeignSchema:
            case Damage::MissingColumn: {
                const fs::path file = dir / "whole.sqlite";
                // The UNIQUE columns in MakeSave give the file its automatic indexes, so there is
                // an index to damage while the table rows stay readable.
                if (damage == Damage::IndexFlip) {
                    MakeSave(file, "main");
                    testing_support::FlipByteInIndex(file);
                } else if (damage == Damage::ForeignSchema) {
                    testing_support::MakeForeignDatabase(file);
                } else {
                    testing_support::MakeSaveWithoutPropertyColumn(file);
                }
                std::string bytes = ReadBytes(file);
                fs::remove(file);
                return bytes;
            }
        }
        return {};
    }
};

TEST_P(DamagedMainFile, IsKeptAsideAndReplaced) {
    const RecoveryCase& c = GetParam();
    const std::string damaged = Damaged(c.damage);
    WriteBytes(Main(), damaged);
    std::string backupBytes;
    if (c.backup == Backup::Good) {
        MakeSave(Bak(), "from backup");
        backupBytes = ReadBytes(Bak());
    } else if (c.backup == Backup::Unreadable) {
        backupBytes = "not a database either";
        WriteBytes(Bak(), backupBytes);
    }
    // Proves that the input really counts as damaged before the connection sees it; nullopt means
    // no problem was found. Without this, a case whose damage had no effect would fail later with
    // a less clear message.
    ASSERT_NE(SaveFileProblem(Main()), std::nullopt);

    // Capturing starts after the files are laid out and lasts to the end of the test, so the
    // single line expected below also rules out extra lines from the later reads.
    engine::Log::Capture capture;
    ASSERT_NO_THROW(SQLConnection::Instance());

    // The damaged file is kept, byte for byte, under its time-stamped name.
    ASSERT_TRUE(fs::exists(dir / kAsideName));
    EXPECT_EQ(ReadBytes(dir / kAsideName), damaged);
    // The main file is a readable database with both tables.
    EXPECT_EQ(SaveFileProblem(Main()), std::nullopt);
    const auto rows = database().GetConVars();
    EXPECT_NO_THROW(database().GetShopList());
    if (c.backup == Backup::Good) {
        // 400 filler rows and the marker. This is an ASSERT because back() on an empty vector is
        // undefined.
        ASSERT_EQ(rows.size(), 401u);
        EXPECT_EQ(rows.back(), (std::pair<std::string, std::string>{"marker", "from backup"}));
    } else {
        // Starting fresh means that the tables exist but hold no rows; the default settings are
        // not written by opening the file.
        EXPECT_TRUE(rows.empty());
    }
    // A good backup is left as it was (copied, not moved); a bad one is kept aside as well.
    if (c.backup == Backup::Good) {
        EXPECT_EQ(ReadBytes(Bak()), backupBytes);
    } else {
        // This covers Backup::None too: starting fresh must not create a backup file.
        EXPECT_FALSE(fs::exists(Bak()));
    }
    if (c.backup == Backup::Unreadable) {
        EXPECT_EQ(ReadBytes(dir / kBackupAsideName), backupBytes);
    }
    // Exactly one error line, naming the file.
    ASSERT_EQ(capture.Lines().size(), 1u);
    const std::string& line = capture.Lines()[0];
    EXPECT_NE(line.find(Main().string()), std::string::npos) << line;
    EXPECT_NE(line.find(kAsideName), std::string::npos) << line;
    // A missing backup and an unreadable one both end in "starting fresh"; only a good one gives
    // "restored".
    EXPECT_NE(line.find(c.backup == Backup::Good ? "restored" : "starting fresh"), std::string::npos) << line;
}

// The table holds 13 of the 21 possible pairs: garbage and half-truncated files meet all three
// backup states, the other kinds of damage only some. A test's full name ends in its label, as in
// Table/DamagedMainFile.IsKeptAsideAndReplaced/GarbageNoBackup.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedMainFile,
    ::testing::Values(RecoveryCase{"GarbageNoBackup", Damage::Garbage, Backup::None},
                      RecoveryCase{"GarbageGoodBackup", Damage::Garbage, Backup::Good},
                      RecoveryCase{"GarbageUnreadableBackup", Damage::Garbage, Backup::Unreadable},
                      RecoveryCase{"TruncatedNoBackup", Damage::TruncatedHalf, Backup::None},
                      RecoveryCase{"TruncatedGoodBackup", Damage::TruncatedHalf, Backup::Good},
                      RecoveryCase{"TruncatedUnreadableBackup", Damage::TruncatedHalf, Backup::Unreadable},
                      RecoveryCase{"HeaderOnlyGoodBackup", Damage::TruncatedHeader, Backup::Good},
                      RecoveryCase{"EmptyGoodBackup", Damage::Empty, Backup::Good},
                      RecoveryCase{"EmptyNoBackup", Damage::Empty, Backup::None},
                      RecoveryCase{"IndexFlipGoodBackup", Damage::IndexFlip, Backup::Good},
                      RecoveryCase{"IndexFlipNoBackup", Damage::IndexFlip, Backup::None},
                      RecoveryCase{"ForeignSchemaGoodBackup", Damage::ForeignSchema, Backup::Good},
                      RecoveryCase{"MissingColumnGoodBackup", Damage::MissingColumn, Backup::Good}),
    [](const ::testing::TestParamInfo<RecoveryCase>& info) { return std::string(info.param.label); });

// For single situations that do not fit the table. Tests that open the connection lay out their
// files first, because the main file and its backup are examined on opening.
class MainFileChecks : public testing_support::SettingsTest {
protected:
    fs::path Main() const { return dir / "data.sqlite"; }
};

TEST_F(MainFileChecks, AHealthyMainFileIsOpenedWithoutALogLine) {
    MakeSave(Main(), "main");
    engine::Log::Capture capture;
    EXPECT_EQ(database().GetConVars().back().second, "main");
    EXPECT_TRUE(capture.Lines().empty());
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
}

// SQLite pairs a journal with a database by name alone, so a journal left from the damaged file
// could be applied to the new file that takes its place.
TEST_F(MainFileChecks, NoStaleJournalIsLeftBesideTheRestoredFile) {
    WriteBytes(Main(), std::string(3000, 'x'));
    WriteBytes(dir / "data.sqlite-journal", "stale journal");
    engine::Log::Capture capture;
    EXPECT_TRUE(database().GetConVars().empty());
    EXPECT_FALSE(fs::exists(dir / "data.sqlite-journal"));
}

// The companion suffix goes after the stamped name, giving
// data.sqlite.corrupt-20261223-120501-journal, so SQLite would still match the journal and wal to
// the file they belong to. Three different contents make a mix-up show.
TEST_F(MainFileChecks, MoveAsideTakesTheCompanionFilesAlong) {
    WriteBytes(Main(), "damaged");
    WriteBytes(dir / "data.sqlite-journal", "its journal");
    WriteBytes(dir / "data.sqlite-wal", "its wal");
    const fs::path aside = Tarnwick::Utils::SQL::MoveAside(Main());
    EXPECT_EQ(aside, dir / kAsideName);
    EXPECT_FALSE(fs::exists(Main()));
    EXPECT_FALSE(fs::exists(dir / "data.sqlite-journal"));
    EXPECT_FALSE(fs::exists(dir / "data.sqlite-wal"));
    EXPECT_EQ(ReadBytes(aside), "damaged");
    EXPECT_EQ(ReadBytes(dir / (std::string(kAsideName) + "-journal")), "its journal");
    EXPECT_EQ(ReadBytes(dir / (std::string(kAsideName) + "-wal")), "its wal");
}

// The stamp counts whole seconds, so a taken name gets "-2" added; overwriting it would destroy
// the file kept earlier.
TEST_F(MainFileChecks, ASecondDamageInTheSameSecondGetsItsOwnName) {
    WriteBytes(dir / kAsideName, "earlier");
    WriteBytes(Main(), std::string(3000, 'x'));
    engine::Log::Capture capture;
    database();
    EXPECT_EQ(ReadBytes(dir / kAsideName), "earlier");
    EXPECT_EQ(ReadBytes(dir / (std::string(kAsideName) + "-2")), std::string(3000, 'x'));
}

TEST_F(MainFileChecks, AnUnreadableBackupOfAMissingMainFileIsKeptAsideAndTheGameStartsFresh) {
    WriteBytes(dir / "data.sqlite.bak", std::string(3000, 'x'));
    engine::Log::Capture capture;
    EXPECT_TRUE(database().GetConVars().empty());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].find("starting fresh"), std::string::npos) << capture.Lines()[0];
    // The line names the backup it kept aside; it does not claim there was none.
    EXPECT_NE(capture.Lines()[0].find("Save backup " + (dir / "data.sqlite.bak").string()),
              std::string::npos);
    EXPECT_EQ(capture.Lines()[0].find("no backup"), std::string::npos) << capture.Lines()[0];
    EXPECT_EQ(ReadBytes(dir / kBackupAsideName), std::string(3000, 'x'));
    EXPECT_FALSE(fs::exists(dir / "data.sqlite.bak"));
}

// A lock says nothing about the file's content. Moving the file aside would take a save away from
// the process using it, so opening throws instead, and the reason travels in the exception, not in
// the log.
TEST_F(MainFileChecks, AFileThatCannotBeReachedIsLeftAloneAndStartUpRefusesInOneLine) {
    testing_support::LockedDatabase locked(Main());  // another copy of the game holds it
    engine::Log::Capture capture;
    try {
        SQLConnection::Instance();
        // FAIL() records the failure and returns from the test, so by default it does not end up
        // in the catch below.
        FAIL() << "a locked file was opened";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Save database " + Main().string() + " cannot be opened: database is locked");
    }
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_FALSE(fs::exists(dir / kAsideName));
}

TEST_F(MainFileChecks, AHotJournalOfAHealthySaveIsRolledBackNotTreatedAsDamage) {
    MakeSave(Main(), "committed");
    // Leave a transaction half-done on disk: a crash between the journal and the commit.
    {
        SQLite::Database db(Main().string(), SQLite::OPEN_READWRITE);
        db.exec("PRAGMA journal_mode = PERSIST");
    }
    const std::string committed = ReadBytes(Main());
    {
        SQLite::Database db(Main().string(), SQLite::OPEN_READWRITE);
        db.exec("BEGIN; UPDATE settings SET value = 'uncommitted' WHERE property = 'marker'");
        // Allows changed pages to be written to the main file before the commit, so that the
        // copied file can hold uncommitted data which only the journal can undo.
        db.exec("PRAGMA cache_spill = 1");
        // Copy the files while the write transaction holds its journal (simulated crash).
        db.exec("UPDATE settings SET value = 'uncommitted ' || value");
        // Both copies must be taken before ROLLBACK, which restores the main file and finishes
        // with the journal.
        fs::copy_file(dir / "data.sqlite-journal", dir / "crash-journal");
        fs::copy_file(Main(), dir / "crash-main");
        db.exec("ROLLBACK");
    }
    fs::remove(Main());
    // The rollback may already have deleted the journal; fs::remove then returns false and does
    // not throw.
    fs::remove(dir / "data.sqlite-journal");
    fs::rename(dir / "crash-main", Main());
    // The journal needs exactly this name beside the main file, or SQLite would not find it on
    // opening and would not roll back.
    fs::rename(dir / "crash-journal", dir / "data.sqlite-journal");
    engine::Log::Capture capture;
    const auto rows = database().GetConVars();
    EXPECT_TRUE(capture.Lines().empty());
    // The two updates turn the marker into "uncommitted" and then "uncommitted uncommitted", so
    // reading "committed" shows that both were undone.
    EXPECT_EQ(rows.back().second, "committed");
}

}  // namespace
