#pragma once
// The save database: the only code that opens data.sqlite and runs SQL. Two tables,
// parameterised statements, one transaction per write (rolled back if released uncommitted).
// Every SQLite or file error propagates to the caller; nothing is logged here except the one
// line when a damaged main file is moved aside at construction. Main thread only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/config/settings_store.h"

namespace SQLite {
class Database;
}

namespace Tarnwick::Utils::SQL {

// One row of the shop table: a shop item's CodeName and whether the player owns it.
struct ShopRow {
    std::string CodeName;
    bool Owned;
};

class SQLConnection : public Config::SettingsStore {
public:
    // The single object; the first access constructs it: DatabasePath, restore from the backup
    // when the main file is missing, a damaged main file moved aside (kept, time-stamped) and
    // replaced by a readable backup or a fresh file, then the connection and the two tables.
    // If construction throws, nothing is stored and the next access tries again.
    static SQLConnection& Instance();
    // Drops the instance (closing its connection) so the next access constructs anew, as a new
    // process would. Tests only.
    static void ResetForTests();
    // Makes the single object the settings registry's store (start-up, before InitScript).
    static void ConnectSettings();

    ~SQLConnection() override;
    SQLConnection(const SQLConnection&) = delete;
    SQLConnection& operator=(const SQLConnection&) = delete;

    // The persistent data folder + "/data.sqlite"; the backup is this + ".bak".
    const std::string& DatabasePath() const { return databasePath; }
    const std::string& StoreName() const override { return databasePath; }
    std::string BackupPath() const { return databasePath + ".bak"; }

    // Opens a new connection if the current one is closed (never after RemoveSaveFiles).
    void OpenConnection();
    // Closes the connection; the next operation reopens it.
    void CloseConnection();
    bool IsOpen() const { return connection != nullptr; }

    // The player's reset: closes the connection and deletes data.sqlite, its backup and their
    // journals (files already gone are no error). For the rest of the process the database
    // stays closed and every read or write throws std::logic_error, so no later save can bring
    // the old progress back or leave an empty file that the next start would take for damage;
    // the next start makes a fresh save.
    void RemoveSaveFiles();
    bool SaveFilesRemoved() const { return removed; }

    // Every row of `settings` as (name, value text), in the order SQLite returns them.
    std::vector<std::pair<std::string, std::string>> GetConVars() override;
    // Insert-or-update of each variable's name and invariant value text, in one transaction.
    void WriteConVars(const std::vector<const Config::ConVar*>& list) override;
    // Every row of `shop`; owned is true for any non-zero value.
    std::vector<ShopRow> GetShopList();
    // Insert-or-update of each row, owned stored as the integer 1 or 0, in one transaction.
    void WriteShop(const std::vector<ShopRow>& list);

    // What the save scheduler calls at each save instead of "delete the old backup, close,
    // copy": closes the connection and replaces data.sqlite.bak by a copy of data.sqlite only
    // once the copy is on disk and passes PRAGMA quick_check. On failure the old backup stays
    // as it was and the error is thrown, failing the save loudly. The connection stays closed.
    void RenewBackup();

private:
    SQLConnection();

    void EnsureOpen();
    // A fresh read-write connection to DatabasePath, creating the file when absent.
    void CreateConnection();
    // Both CREATE TABLE statements in one command, no transaction.
    void CreateTables();
    // A main file that exists but is not a readable database is moved aside and replaced;
    // `wasBackup` when it is the backup, just restored for a missing main file.
    void RecoverDamagedMainFile(bool wasBackup);

    std::unique_ptr<SQLite::Database> connection;  // null while closed
    std::string databasePath;
    bool removed = false;  // RemoveSaveFiles ran
};

}  // namespace Tarnwick::Utils::SQL
