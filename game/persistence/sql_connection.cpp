#include "game/persistence/sql_connection.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/config/con_var.h"
#include "game/config/settings.h"
#include "game/persistence/backup_file.h"

namespace Tarnwick::Utils::SQL {
namespace fs = std::filesystem;
namespace {

std::unique_ptr<SQLConnection>& Slot() {
    static std::unique_ptr<SQLConnection> instance;
    return instance;
}

constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS `settings`(`property` UNIQUE, `value`);"
    "CREATE TABLE IF NOT EXISTS `shop` (`code_name` UNIQUE, `owned`)";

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
    const fs::path main(databasePath);
    const fs::path backup(BackupPath());
    // The backup is used only when the main file is missing.
    const bool restoringBackup = !fs::exists(main) && fs::exists(backup);
    if (restoringBackup) {
        // Journals of a vanished main file belong to no database we have; left here they would
        // be replayed into the restored one.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(databasePath + suffix);
        fs::rename(backup, main);
    }
    if (fs::exists(main)) RecoverDamagedMainFile(restoringBackup);
    CreateConnection();
    CreateTables();
}

SQLConnection::~SQLConnection() = default;

void SQLConnection::RecoverDamagedMainFile(bool wasBackup) {
    const fs::path main(databasePath);
    if (MainFileIsReadable(main)) return;
    const fs::path aside = MoveAside(main);
    const fs::path backup(BackupPath());
    std::string outcome;
    if (wasBackup) {
        outcome =
            "it was the backup " + backup.string() + ", restored for the missing main file; starting fresh";
    } else if (PassesQuickCheck(backup)) {
        // A copy, not a move: the backup stays a backup until the next save renews it.
        CopyDurably(backup, main);
        outcome = "restored the backup " + backup.string();
    } else {
        outcome = fs::exists(backup)
                      ? "the backup " + backup.string() + " is not readable either; starting fresh"
                      : "no backup; starting fresh";
    }
    engine::Log::Error("Save database " + main.string() + " is not a readable SQLite database; kept it as " +
                       aside.string() + "; " + outcome);
}

void SQLConnection::CreateConnection() {
    if (removed)
        throw std::logic_error("Save database " + databasePath +
                               " was reset; nothing is read or written until the game starts again");
    connection.reset();
    // Read-write, created when absent, at DatabasePath.
    connection =
        std::make_unique<SQLite::Database>(databasePath, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
}

void SQLConnection::CreateTables() {
    connection->exec(kCreateTables);
}

void SQLConnection::EnsureOpen() {
    if (!connection) CreateConnection();
}

void SQLConnection::OpenConnection() {
    if (!connection && !removed) CreateConnection();
}

void SQLConnection::CloseConnection() {
    connection.reset();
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
    SQLite::Transaction transaction(*connection);  // rolls back if released uncommitted
    {
        SQLite::Statement insert(*connection,
                                 "INSERT OR IGNORE INTO `settings` VALUES (@cvar_name , @cvar_value)");
        SQLite::Statement update(*connection,
                                 "UPDATE `settings` SET `value` = @cvar_value WHERE `property` = @cvar_name");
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
    transaction.commit();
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
    SQLite::Transaction transaction(*connection);
    {
        SQLite::Statement insert(*connection, "INSERT OR IGNORE INTO `shop` VALUES (@name , @owned)");
        SQLite::Statement update(*connection, "UPDATE `shop` SET `owned` = @owned WHERE `code_name` = @name");
        for (const ShopRow& row : list) {
            for (SQLite::Statement* statement : {&insert, &update}) {
                statement->bind("@name", row.CodeName);
                statement->bind("@owned", row.Owned ? 1 : 0);
                statement->exec();
                statement->reset();
            }
        }
    }
    transaction.commit();
}

void SQLConnection::RemoveSaveFiles() {
    CloseConnection();
    removed = true;
    std::error_code ignored;  // files already gone are no error
    for (const std::string& file : {databasePath, BackupPath()}) {
        fs::remove(file, ignored);
        for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(file + suffix, ignored);
    }
}

void SQLConnection::RenewBackup() {
    CloseConnection();
    ReplaceBackupSafely(fs::path(databasePath), fs::path(BackupPath()));
}

}  // namespace Tarnwick::Utils::SQL
