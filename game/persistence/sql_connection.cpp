#include "game/persistence/sql_connection.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/config/con_var.h"
#include "game/config/settings.h"
#include "game/persistence/backup_file.h"

namespace Tarnwick::Utils::SQL {
namespace fs = std::filesystem;
namespace {

// SQLite counts every allocation under a mutex for statistics nobody here reads; set before any
// connection exists (a static of this file, made before main).
[[maybe_unused]] const bool kNoMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

std::unique_ptr<SQLConnection>& Slot() {
    static std::unique_ptr<SQLConnection> instance;
    return instance;
}

constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS `settings`(`property` UNIQUE, `value`);"
    "CREATE TABLE IF NOT EXISTS `shop` (`code_name` UNIQUE, `owned`)";

// SQLite says "disk I/O error" or "database or disk is full"; what the system said belongs in the
// same line. Only errors a failed write or flush can give: SQLite's last system error may also be
// left over from its probing for journals (no such file), which would mislead.
[[noreturn]] void ThrowNamingSystemError(const SQLite::Exception& e, SQLite::Database& db) {
    const int primary = e.getErrorCode() & 0xff;
    const int error = sqlite3_system_errno(db.getHandle());
    const bool writeError =
        error == EFBIG || error == ENOSPC || error == EDQUOT || error == EIO || error == EROFS;
    if ((primary != SQLITE_IOERR && primary != SQLITE_FULL) || !writeError) throw e;
    throw SQLite::Exception(std::string(e.what()) + " (" + std::strerror(error) + ")", e.getErrorCode());
}

}  // namespace

SQLConnection& SQLConnection::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new SQLConnection());  // a throwing constructor leaves the slot empty
    return *slot;
}

void SQLConnection::ResetForTests() {
    Slot().reset();
}

void SQLConnection::ConnectSettings() {
    Config::Settings::Instance().ConnectStore([]() -> Config::SettingsStore& { return Instance(); });
}

SQLConnection::SQLConnection() {
    databasePath = engine::Application::PersistentDataPath() + "/data.sqlite";
    OpenCheckedFile();
}

SQLConnection::~SQLConnection() = default;

void SQLConnection::OpenCheckedFile() {
    try {
        // Without a writable folder there is no journal, and no save could ever succeed.
        const fs::path folder = fs::path(databasePath).parent_path();
        if (::access(folder.c_str(), W_OK | X_OK) != 0)
            throw std::runtime_error("its folder cannot be written: " + std::string(std::strerror(errno)));
        PrepareMainFile();
        // A main file used as it was is still open from its check.
        if (!connection) CreateConnection();
        CreateTables();
    } catch (const std::exception& e) {
        CloseConnection();
        throw std::runtime_error("Save database " + databasePath + " cannot be opened: " + e.what());
    }
}

void SQLConnection::PrepareMainFile() {
    const fs::path main(databasePath);
    const fs::path backup(BackupPath());
    std::error_code ec;
    // Before SQLite looks for them: a FIFO there would hang the start.
    SetAsideStrayCompanions(main);
    if (fs::exists(fs::symlink_status(main, ec))) {
        std::unique_ptr<SQLite::Database> checked;
        if (auto problem = MainFileProblem(main, &checked)) {
            ReplaceDamagedMainFile(*problem);
        } else if (auto unreadable = UnreadableValues(*checked);
                   !unreadable.empty() && BackupReads(unreadable)) {
            // A value the game cannot read back would be reset, and the next save would copy that
            // default over the backup that still holds it.
            checked.reset();
            ReplaceDamagedMainFile(unreadable.front().second);
        } else {
            connection = std::move(checked);
        }
        return;
    }
    // The backup is used only when the main file is missing.
    RemoveCompanions(main);
    if (!fs::exists(fs::symlink_status(backup, ec))) return;
    if (auto problem = BackupProblem()) {
        const fs::path aside = MoveAside(backup);
        engine::Log::Error("Save backup " + backup.string() + " is not a sound save file (" + *problem +
                           "); kept it as " + aside.string() + "; no save left, starting fresh");
        return;
    }
    fs::rename(backup, main);
}

std::vector<std::pair<std::string, std::string>> SQLConnection::UnreadableValues(const fs::path& file) const {
    try {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        return UnreadableValues(db);
    } catch (const SQLite::Exception&) {
        return {};  // as below
    }
}

std::vector<std::pair<std::string, std::string>> SQLConnection::UnreadableValues(SQLite::Database& db) const {
    std::vector<std::pair<std::string, std::string>> unreadable;  // (name, why)
    try {
        SQLite::Statement rows(db, "SELECT `property`, `value` FROM `settings`");
        while (rows.executeStep()) {
            const SQLite::Column name = rows.getColumn(0);
            const SQLite::Column value = rows.getColumn(1);
            if (name.isNull()) continue;
            const std::string property = name.getString();
            if (auto why = Config::Settings::Instance().UnreadableSavedValue(
                    property, value.isNull() ? std::string() : value.getString()))
                unreadable.emplace_back(
                    property, "its saved value of " + property + " cannot be read back (" + *why + ")");
        }
    } catch (const SQLite::Exception&) {
        // The file check passed: what it cannot read here, start-up will report.
    }
    return unreadable;
}

bool SQLConnection::BackupReads(const std::vector<std::pair<std::string, std::string>>& names) const {
    const fs::path backup(BackupPath());
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(backup, ec))) return false;
    try {
        if (BackupProblem()) return false;
    } catch (const std::runtime_error&) {
        return false;
    }
    const auto inBackup = UnreadableValues(backup);
    for (const auto& [name, why] : names)
        for (const auto& [other, ignored] : inBackup)
            if (name == other) return false;
    return true;
}

void SQLConnection::ReplaceDamagedMainFile(const std::string& problem) {
    const fs::path main(databasePath);
    const fs::path backup(BackupPath());
    std::error_code ec;
    const bool hasBackup = fs::exists(fs::symlink_status(backup, ec));
    // Before anything moves: a backup that cannot be read stops here, with every file in place.
    const auto backupProblem = hasBackup ? BackupProblem() : std::nullopt;
    const fs::path aside = MoveAside(main);
    std::string outcome;
    if (!hasBackup) {
        outcome = "no backup; starting fresh";
    } else if (backupProblem) {
        outcome = "the backup is not sound either (" + *backupProblem + "), kept it as " +
                  MoveAside(backup).string() + "; starting fresh";
    } else {
        // A copy, not a move: the backup stays a backup until the next save renews it.
        CopyDurably(backup, main);
        outcome = "restored the backup " + backup.string();
    }
    engine::Log::Error("Save database " + main.string() + " is not a sound save file (" + problem +
                       "); kept it as " + aside.string() + "; " + outcome);
}

std::optional<std::string> SQLConnection::BackupProblem() const {
    try {
        return SaveFileProblem(BackupPath());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("its backup " + BackupPath() + " cannot be read: " + e.what());
    }
}

void SQLConnection::CreateConnection() {
    saveTransaction.reset();
    connection.reset();
    // Read-write, created when absent, at DatabasePath.
    connection =
        std::make_unique<SQLite::Database>(databasePath, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
}

void SQLConnection::CreateTables() {
    SQLite::Transaction transaction(*connection);
    connection->exec(kCreateTables);
    transaction.commit();
}

void SQLConnection::EnsureOpen() {
    if (!connection) CreateConnection();
}

void SQLConnection::OpenConnection() {
    // After the reset, opening would create an empty file that the next start takes for damage.
    if (!connection && !saveRemoved) CreateConnection();
}

void SQLConnection::CloseConnection() {
    saveTransaction.reset();  // an unfinished save is rolled back
    connection.reset();
}

void SQLConnection::BeginSave() {
    EnsureOpen();
    saveTransaction.reset();
    saveTransaction = std::make_unique<SQLite::Transaction>(*connection);
}

void SQLConnection::CommitSave() {
    if (!saveTransaction) throw std::logic_error("CommitSave without BeginSave");
    try {
        saveTransaction->commit();
    } catch (const SQLite::Exception& e) {
        saveTransaction.reset();
        ThrowNamingSystemError(e, *connection);
    }
    saveTransaction.reset();
}

std::vector<std::pair<std::string, std::string>> SQLConnection::GetConVars() {
    EnsureOpen();
    std::vector<std::pair<std::string, std::string>> rows;
    SQLite::Statement query(*connection, "SELECT `property`, `value` FROM `settings` WHERE 1");
    while (query.executeStep()) {
        // Read as text whatever SQLite stored; NULL reads as the empty text (then refused by
        // the variable, not fatal to start-up).
        const SQLite::Column name = query.getColumn(0);
        const SQLite::Column value = query.getColumn(1);
        rows.emplace_back(name.isNull() ? std::string() : name.getString(),
                          value.isNull() ? std::string() : value.getString());
    }
    return rows;
}

void SQLConnection::WriteConVars(const std::vector<const Config::ConVar*>& list) {
    EnsureOpen();
    try {
        // Inside a save, its transaction; otherwise one of its own, rolled back if released.
        std::optional<SQLite::Transaction> own;
        if (!saveTransaction) own.emplace(*connection);
        {
            SQLite::Statement insert(*connection,
                                     "INSERT OR IGNORE INTO `settings` VALUES (@cvar_name , @cvar_value)");
            SQLite::Statement update(
                *connection, "UPDATE `settings` SET `value` = @cvar_value WHERE `property` = @cvar_name");
            for (const Config::ConVar* cv : list) {
                const std::string& name = cv->getName();
                const std::string value = cv->ValueText();  // invariant form, whatever the locale
                for (SQLite::Statement* statement : {&insert, &update}) {
                    statement->bind("@cvar_name", name);
                    statement->bind("@cvar_value", value);
                    statement->exec();
                    statement->reset();
                }
            }
        }
        if (own) own->commit();
    } catch (const SQLite::Exception& e) {
        ThrowNamingSystemError(e, *connection);
    }
}

std::vector<ShopRow> SQLConnection::GetShopList() {
    EnsureOpen();
    std::vector<ShopRow> rows;
    SQLite::Statement query(*connection, "SELECT `code_name`, `owned` FROM `shop` WHERE 1");
    while (query.executeStep()) {
        const SQLite::Column name = query.getColumn(0);
        rows.push_back(
            {name.isNull() ? std::string() : name.getString(), query.getColumn(1).getInt64() != 0});
    }
    return rows;
}

void SQLConnection::WriteShop(const std::vector<ShopRow>& list) {
    EnsureOpen();
    try {
        std::optional<SQLite::Transaction> own;
        if (!saveTransaction) own.emplace(*connection);
        {
            SQLite::Statement insert(*connection, "INSERT OR IGNORE INTO `shop` VALUES (@name , @owned)");
            SQLite::Statement update(*connection,
                                     "UPDATE `shop` SET `owned` = @owned WHERE `code_name` = @name");
            for (const ShopRow& row : list) {
                for (SQLite::Statement* statement : {&insert, &update}) {
                    statement->bind("@name", row.CodeName);
                    statement->bind("@owned", row.Owned ? 1 : 0);
                    statement->exec();
                    statement->reset();
                }
            }
        }
        if (own) own->commit();
    } catch (const SQLite::Exception& e) {
        ThrowNamingSystemError(e, *connection);
    }
}

void SQLConnection::ReopenChecked() {
    CloseConnection();
    OpenCheckedFile();
}

void SQLConnection::RenewBackup() {
    CloseConnection();
    ReplaceBackupSafely(fs::path(databasePath), fs::path(BackupPath()));
}

void SQLConnection::RemoveSaveFiles() {
    CloseConnection();
    saveRemoved = true;
    std::error_code ignored;  // files already gone are no error
    fs::remove(databasePath, ignored);
    fs::remove(BackupPath(), ignored);
    RemoveCompanions(databasePath);
}

}  // namespace Tarnwick::Utils::SQL
