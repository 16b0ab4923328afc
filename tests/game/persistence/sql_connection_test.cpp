// The save database: file, tables, statements, transactions, reopening, restore.
#include "game/persistence/sql_connection.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/config/con_var.h"
#include "tests/support/settings_fixture.h"

namespace {
using namespace Tarnwick::Utils::Config;
using Tarnwick::Utils::SQL::ShopRow;
using Tarnwick::Utils::SQL::SQLConnection;
namespace fs = std::filesystem;

// The helpers open their own SQLite connections to the same file, so tests can prepare or inspect
// what is on disk without relying on the class under test.
class SaveDatabase : public testing_support::SettingsTest {
protected:
    std::string MainPath() const { return (dir / "data.sqlite").string(); }
    std::string BackupPath() const { return (dir / "data.sqlite.bak").string(); }

    // What SQLite holds for one row: its stored type and text.
    std::pair<std::string, std::string> Stored(const std::string& sql) {
        // A read-only open does not create a missing file, so database() must have run first.
        // Being a separate connection, it sees only what has been committed.
        SQLite::Database db(MainPath(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, sql);
        // A missing row comes back as a readable pair, so the comparison fails with a clear
        // message. The query must select two columns, the type first and then the value.
        if (!q.executeStep()) return {"(no row)", ""};
        return {q.getColumn(0).getString(), q.getColumn(1).getString()};
    }
    std::vector<std::string> Tables() {
        SQLite::Database db(MainPath(), SQLite::OPEN_READONLY);
        // The type filter leaves out the indexes SQLite makes for the UNIQUE columns, and the
        // ordering makes the result independent of which table was created first.
        SQLite::Statement q(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        std::vector<std::string> names;
        while (q.executeStep()) names.push_back(q.getColumn(0).getString());
        return names;
    }
    // A database file with one settings row, as a former run left it.
    void MakeDatabase(const std::string& path, const std::string& name, const std::string& value) {
        // Only the settings table is made, so the tests that use this also show that a file
        // without a shop table is accepted and not taken for damage.
        SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE `settings`(`property` UNIQUE, `value`)");
        SQLite::Statement insert(db, "INSERT INTO settings VALUES (?, ?)");
        insert.bind(1, name);
        insert.bind(2, value);
        insert.exec();
    }
};

TEST_F(SaveDatabase, FirstRunCreatesTheFileWithBothTablesEmpty) {
    // The first database() call builds the connection and creates the file, which the checks after
    // it depend on.
    EXPECT_EQ(database().DatabasePath(), engine::Application::PersistentDataPath() + "/data.sqlite");
    EXPECT_TRUE(fs::exists(MainPath()));
    EXPECT_TRUE(database().GetConVars().empty());
    EXPECT_TRUE(database().GetShopList().empty());
    EXPECT_EQ(Tables(), (std::vector<std::string>{"settings", "shop"}));
    EXPECT_FALSE(fs::exists(BackupPath()));
}

TEST_F(SaveDatabase, TablesHaveTheirFixedDefinitions) {
    // Called only for its effect: the file and its tables must exist before the read-only
    // connection below can open them.
    database();
    SQLite::Database db(MainPath(), SQLite::OPEN_READONLY);
    // SQLite keeps the definition as it was written, so even a change of spacing or quoting in the
    // CREATE statement fails here.
    EXPECT_EQ(db.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'settings'").getString(),
              "CREATE TABLE `settings`(`property` UNIQUE, `value`)");
    // No column has a declared type, so SQLite keeps each value in the type it was bound with; the
    // typeof checks further down build on that.
    EXPECT_EQ(db.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'shop'").getString(),
              "CREATE TABLE `shop` (`code_name` UNIQUE, `owned`)");
}

TEST_F(SaveDatabase, MissingMainFileIsRestoredFromTheBackup) {
    // The backup must exist before the first database() call, since the choice between restoring
    // and creating is made when the connection is built.
    MakeDatabase(BackupPath(), "player_carpet", "8");
    const auto rows = database().GetConVars();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"player_carpet", "8"}));
    EXPECT_FALSE(fs::exists(BackupPath()));  // moved, not copied
}

TEST_F(SaveDatabase, AnExistingMainFileIsAlwaysTheOneOpened) {
    MakeDatabase(MainPath(), "player_carpet", "2");
    MakeDatabase(BackupPath(), "player_carpet", "8");
    // Both files are sound and differ only in the value, so "2" proves that the main file was read
    // and the backup ignored.
    EXPECT_EQ(database().GetConVars().at(0).second, "2");
    EXPECT_TRUE(fs::exists(BackupPath()));
}

TEST_F(SaveDatabase, WritingTwiceKeepsOneRowWithTheSecondValue) {
    ConVarInteger cv("player_carpet", 1, false, true);
    database().WriteConVars({&cv});
    // The first write stores "1" and the second "2" under the same property. As that column is
    // UNIQUE, the second write has to replace the row, not add one or fail.
    cv.setValue(2);
    database().WriteConVars({&cv});
    const auto rows = database().GetConVars();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second, "2");
}

TEST_F(SaveDatabase, WritingAnEmptyListChangesNothing) {
    ConVarInteger cv("player_carpet", 1, false, true);
    database().WriteConVars({&cv});
    // The list names the rows to write, not the full content of the table, so an empty one must
    // neither erase the stored row nor throw.
    database().WriteConVars({});
    database().WriteShop({});
    EXPECT_EQ(database().GetConVars().size(), 1u);
    EXPECT_TRUE(database().GetShopList().empty());
}

TEST_F(SaveDatabase, ValuesAreStoredAsTextInTheInvariantForm) {
    ConVarFloat tenth("a_tenth", 0.1f, false, true);
    ConVarFloat big("big", 12345678.0f, false, true);
    ConVarFloat cash("player_cash", 250.5f, false, true);
    ConVarBool flag("flag", true, false, true);
    ConVarInteger negative("negative", -42, false, true);
    ConVarString text("text", "it's \"quoted\"; DROP TABLE settings", false, true);
    database().WriteConVars({&tenth, &big, &cash, &flag, &negative, &text});
    // Asks SQLite for the stored type along with the text, because reading the value as a string
    // alone would hide a number stored as a number.
    const auto typed = [&](const char* name) {
        return Stored(std::string("SELECT typeof(value), value FROM settings WHERE property = '") + name +
                      "'");
    };
    EXPECT_EQ(typed("a_tenth"), (std::pair<std::string, std::string>{"text", "0.1"}));
    // Floats keep seven significant digits: 12345678 is rounded to 1.234568E+07, while 0.1f comes
    // out as plain 0.1 without its binary remainder.
    EXPECT_EQ(typed("big"), (std::pair<std::string, std::string>{"text", "1.234568E+07"}));
    EXPECT_EQ(typed("player_cash"), (std::pair<std::string, std::string>{"text", "250.5"}));
    EXPECT_EQ(typed("flag"), (std::pair<std::string, std::string>{"text", "True"}));
    EXPECT_EQ(typed("negative"), (std::pair<std::string, std::string>{"text", "-42"}));
    // The quotes and the semicolon come back unchanged, which requires the value to be bound as a
    // parameter and not pasted into the statement.
    EXPECT_EQ(typed("text").second, "it's \"quoted\"; DROP TABLE settings");
}

TEST_F(SaveDatabase, ShopOwnershipIsStoredAsIntegerOneOrZero) {
    database().WriteShop({{"vacuum", true}, {"roller", false}});
    EXPECT_EQ(Stored("SELECT typeof(owned), owned FROM shop WHERE code_name = 'vacuum'"),
              (std::pair<std::string, std::string>{"integer", "1"}));
    EXPECT_EQ(Stored("SELECT typeof(owned), owned FROM shop WHERE code_name = 'roller'"),
              (std::pair<std::string, std::string>{"integer", "0"}));
    const auto rows = database().GetShopList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].CodeName, "vacuum");
    EXPECT_TRUE(rows[0].Owned);
    EXPECT_EQ(rows[1].CodeName, "roller");
    EXPECT_FALSE(rows[1].Owned);
    // Writes only the second row again: its flag turns from 0 to 1, vacuum is not touched, and the
    // count stays at two.
    database().WriteShop({{"roller", true}});
    EXPECT_TRUE(database().GetShopList().at(1).Owned);
    EXPECT_EQ(database().GetShopList().size(), 2u);
}

TEST_F(SaveDatabase, ShopReadsAnyNonZeroAsOwned) {
    database();
    {
        // The inner block closes this second connection before database() reads the rows it added.
        SQLite::Database db(MainPath(), SQLite::OPEN_READWRITE);
        // With no column type the '1' stays text and the NULL stays NULL. Read as integers, the
        // three values give 2, 1 and 0, so only the last counts as not owned.
        db.exec("INSERT INTO shop VALUES ('two', 2), ('text_one', '1'), ('null', NULL)");
    }
    const auto rows = database().GetShopList();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].Owned);
    EXPECT_TRUE(rows[1].Owned);
    EXPECT_FALSE(rows[2].Owned);
}

TEST_F(SaveDatabase, ValuesStoredWithOtherTypesReadBackAsText) {
    database();
    {
        SQLite::Database db(MainPath(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO settings VALUES ('as_integer', 5), ('as_null', NULL)");
    }
    const auto rows = database().GetConVars();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].second, "5");
    // A NULL reads back as an empty string, so the row is still returned instead of being skipped
    // or raising an error.
    EXPECT_EQ(rows[1].second, "");
}

TEST_F(SaveDatabase, OperationsReopenAClosedConnection) {
    database().WriteShop({{"vacuum", true}});
    // Each of the two reads and two writes in this test follows a close, so each has to reopen the
    // connection by itself.
    database().CloseConnection();
    EXPECT_FALSE(database().IsOpen());
    EXPECT_EQ(database().GetShopList().size(), 1u);
    EXPECT_TRUE(database().IsOpen());
    database().CloseConnection();
    database().OpenConnection();
    EXPECT_TRUE(database().IsOpen());
    database().OpenConnection();  // already open: nothing happens
    EXPECT_TRUE(database().IsOpen());
    ConVarInteger cv("x", 1, false, true);
    database().CloseConnection();
    database().WriteConVars({&cv});
    database().CloseConnection();
    database().WriteShop({{"roller", false}});
    database().CloseConnection();
    // The single row is "x", written after an earlier close, so the reopened connection did store
    // it in the same file.
    EXPECT_EQ(database().GetConVars().size(), 1u);
}

TEST_F(SaveDatabase, AFileDeletedWhileRunningReopensEmptyAndRaises) {
    // The connection is closed first so that the next call has to reopen by path instead of
    // carrying on with the deleted file.
    database().CloseConnection();
    fs::remove(MainPath());
    // Reopening creates the file again but not its tables, so the SELECT fails. The caller gets an
    // exception rather than an empty result that would look like a new save.
    EXPECT_THROW(database().GetConVars(), SQLite::Exception);
    EXPECT_TRUE(fs::exists(MainPath()));
}

TEST_F(SaveDatabase, AWriteThatFailsPartWayIsRolledBack) {
    database().WriteShop({{"kept", true}});
    {
        SQLite::Database db(MainPath(), SQLite::OPEN_READWRITE);
        // ABORT undoes only the statement that failed and leaves the transaction open with its
        // earlier rows, so undoing those is up to the write methods.
        db.exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.property = 'boom' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
            "CREATE TRIGGER refuse_shop BEFORE INSERT ON shop WHEN NEW.code_name = 'boom' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    ConVarInteger first("first", 1, false, true);
    ConVarInteger boom("boom", 2, false, true);
    // "first" goes in before "boom" is refused; the empty table afterwards shows that it was taken
    // back too.
    EXPECT_THROW(database().WriteConVars({&first, &boom}), SQLite::Exception);
    EXPECT_TRUE(database().GetConVars().empty());
    // Here the earlier row already exists: "kept" is changed to false before "boom" fails, and
    // must read true again afterwards.
    EXPECT_THROW(database().WriteShop({{"kept", false}, {"boom", true}}), SQLite::Exception);
    const auto shop = database().GetShopList();
    ASSERT_EQ(shop.size(), 1u);
    EXPECT_TRUE(shop[0].Owned);
    // The connection is still usable afterwards.
    database().WriteConVars({&first});
    // A transaction left open by either failure would make this later write fail when it began its
    // own.
    EXPECT_EQ(database().GetConVars().size(), 1u);
}

TEST_F(SaveDatabase, FailedConstructionLeavesNoInstanceAndIsRetried) {
    // Drops any existing instance, so the next Instance() call has to construct one against the
    // new path.
    SQLConnection::ResetForTests();
    const fs::path missing = dir / "not_yet";
    engine::Application::SetPersistentDataPath(missing.string());
    // SQLite creates files but not folders, so opening fails. No half-built object may be kept, or
    // the call after create_directory would return it instead of trying again.
    EXPECT_ANY_THROW(SQLConnection::Instance());
    fs::create_directory(missing);
    EXPECT_NO_THROW(SQLConnection::Instance());
    EXPECT_EQ(SQLConnection::Instance().DatabasePath(), (missing / "data.sqlite").string());
}

TEST_F(SaveDatabase, NothingIsLoggedInNormalUse) {
    // Starts before this test's first database() call, so any line written while opening would be
    // counted along with those from the reads and writes.
    engine::Log::Capture capture;
    ConVarInteger cv("x", 1, false, true);
    database().WriteConVars({&cv});
    database().GetConVars();
    database().WriteShop({{"a", true}});
    database().GetShopList();
    EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
