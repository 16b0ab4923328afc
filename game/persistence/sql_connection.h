#pragma once
// The save database: the only code that opens data.sqlite and runs SQL. Two tables,
// parameterised statements, one transaction per write (rolled back if released uncommitted).
// Every SQLite or file error propagates to the caller; nothing is logged here except the one
// line when a bad main file or backup is moved aside. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/config/settings_store.h"

namespace SQLite {
class Database;
class Transaction;
}  // namespace SQLite

namespace Tarnwick::Utils::SQL {

// One row of the shop table: a shop item's CodeName and whether the player owns it.
struct ShopRow {
    std::string CodeName;
    bool Owned;
};

class SQLConnection : public Config::SettingsStore {
public:
    // The single object; the first access constructs it: DatabasePath, then OpenCheckedFile.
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

    // Opens a new connection if the current one is closed, unless the save files were removed.
    void OpenConnection();
    // Closes the connection; the next operation reopens it.
    void CloseConnection();
    bool IsOpen() const { return connection != nullptr; }

    // Every row of `settings` as (name, value text), in the order SQLite returns them.
    std::vector<std::pair<std::string, std::string>> GetConVars() override;
    // Insert-or-update of each variable's name and invariant value text, in one transaction.
    void WriteConVars(const std::vector<const Config::ConVar*>& list) override;
    // Every row of `shop`; owned is true for any non-zero value.
    std::vector<ShopRow> GetShopList();
    // Insert-or-update of each row, owned stored as the integer 1 or 0, in one transaction.
    void WriteShop(const std::vector<ShopRow>& list);

    // One save is one transaction: between BeginSave and CommitSave the writes (WriteShop,
    // WriteConVars) join it instead of committing on their own, so a kill or a failure at any
    // moment leaves the file with all of the save or none of it (a machine never owned without
    // its price paid). Closing the connection before CommitSave rolls it back.
    void BeginSave();
    void CommitSave();

    // What the save scheduler calls first in each save: closes the connection and opens the
    // file again as at start-up (OpenCheckedFile), so that damage done since is found before
    // this save writes into the file or copies it over the backup. Errors propagate.
    void ReopenChecked();

    // What the save scheduler calls at each save instead of "delete the old backup, close,
    // copy": closes the connection and replaces data.sqlite.bak by a copy of data.sqlite only
    // once the copy is on disk and passes the full check. On failure the old backup stays as it
    // was and std::runtime_error says why in one line. The connection stays closed.
    void RenewBackup();

    // The long-press reset: closes the connection and deletes both files (and any journal).
    // From then on SaveRemoved() is true and the save scheduler writes nothing more, so the
    // files stay gone until the process ends. Files already gone are no error.
    void RemoveSaveFiles();
    bool SaveRemoved() const { return saveRemoved; }

private:
    SQLConnection();

    void EnsureOpen();
    // The file as the game may use it, then the connection and the tables: a missing main file
    // is restored from a sound backup (a bad backup is moved aside instead); a main file that
    // fails the full check is moved aside (kept, time-stamped) and replaced by a sound backup
    // or a fresh file, with one error line. A file that cannot be reached (permissions, I/O) is
    // left alone: std::runtime_error "Save database <path> cannot be opened: <why>".
    void OpenCheckedFile();
    void PrepareMainFile();
    void ReplaceDamagedMainFile(const std::string& problem);
    // SaveFileProblem of the backup; one that cannot be read at all throws, naming it.
    std::optional<std::string> BackupProblem() const;
    // The settings rows of a sound file whose value its variable cannot read back, as
    // (name, why in words).
    std::vector<std::pair<std::string, std::string>> UnreadableValues(
        const std::filesystem::path& file) const;
    std::vector<std::pair<std::string, std::string>> UnreadableValues(SQLite::Database& db) const;
    // Whether the backup is sound and reads back every one of these names' values.
    bool BackupReads(const std::vector<std::pair<std::string, std::string>>& names) const;
    // A fresh read-write connection to DatabasePath, creating the file when absent.
    void CreateConnection();
    // Both CREATE TABLE statements in one transaction, so no file ever has only one of them.
    void CreateTables();

    std::unique_ptr<SQLite::Database> connection;          // null while closed
    std::unique_ptr<SQLite::Transaction> saveTransaction;  // the open save's, if any
    std::string databasePath;
    bool saveRemoved = false;
};

}  // namespace Tarnwick::Utils::SQL
