#pragma once
// Ways a save file goes bad, for the tests of the checks that must find it: one flipped byte in
// an index (which PRAGMA quick_check does not see), a valid database of another schema, a
// settings table without its key column, and a sound-or-not verdict of the test's own.
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/file_bytes.h"

namespace testing_support {

// Flips one bit near the end of the first page of `index`: a key of the index no longer matches
// its row. quick_check still answers "ok"; integrity_check does not.
inline void FlipByteInIndex(const std::filesystem::path& file,
                            const std::string& index = "sqlite_autoindex_settings_1") {
    int page = 0, pageSize = 0;
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        page = db.execAndGet("SELECT rootpage FROM sqlite_master WHERE name = '" + index + "'").getInt();
        pageSize = db.execAndGet("PRAGMA page_size").getInt();
    }
    std::string bytes = ReadBytes(file);
    bytes[static_cast<std::size_t>(page) * pageSize - 2] ^= 0x01;
    WriteBytes(file, bytes);
}

// A valid SQLite database, but not a save: tables of some other program.
inline void MakeForeignDatabase(const std::filesystem::path& file) {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(
        "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES ('hello')");
}

// A save whose settings table lost its key column, as a hand edit might leave it.
inline void MakeSaveWithoutPropertyColumn(const std::filesystem::path& file) {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(
        "CREATE TABLE `settings`(`name` UNIQUE, `value`); CREATE TABLE `shop` (`code_name` UNIQUE, `owned`);"
        "INSERT INTO settings VALUES ('player_carpet', '3')");
}

// The test's own verdict, independent of the game's check: integrity_check answers "ok" and the
// settings table can be read.
inline bool PassesIntegrityCheck(SQLite::Database& db) {
    try {
        if (db.execAndGet("PRAGMA integrity_check").getString() != "ok") return false;
        SQLite::Statement rows(db, "SELECT `property`, `value` FROM `settings`");
        while (rows.executeStep()) {
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

inline bool PassesIntegrityCheck(const std::filesystem::path& file) {
    try {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        return PassesIntegrityCheck(db);
    } catch (const std::exception&) {
        return false;
    }
}

// The same verdict on a file's bytes, read in memory as SQLite reads a file of them with nothing
// beside it (no journal): no file to write, open and remove for it.
inline bool BytesPassIntegrityCheck(const std::string& bytes) {
    try {
        SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        const auto size = static_cast<sqlite3_int64>(bytes.size());
        auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size() + 1));
        if (!copy) return false;
        std::memcpy(copy, bytes.data(), bytes.size());
        // SQLite owns the copy from here, whatever the answer.
        if (sqlite3_deserialize(db.getHandle(), "main", copy, size, size,
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
            return false;
        return PassesIntegrityCheck(db);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace testing_support
