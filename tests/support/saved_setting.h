#pragma once
// A settings row as a run of the game left it in its data folder's save, or as a test leaves it
// there for the next run.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <string>

namespace testing_support {

// The saved text of `name`, or "(none)" when the save has no such row.
inline std::string SavedSetting(const std::filesystem::path& dataDir, const char* name) {
    SQLite::Database db((dataDir / "data.sqlite").string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT value FROM settings WHERE property = ?");
    q.bind(1, name);
    return q.executeStep() ? q.getColumn(0).getString() : "(none)";
}

// Replaces the saved text of `name`, as a save written before the next start would.
inline void WriteSavedSetting(const std::filesystem::path& dataDir, const char* name,
                              const std::string& value) {
    SQLite::Database db((dataDir / "data.sqlite").string(), SQLite::OPEN_READWRITE);
    SQLite::Statement q(db, "INSERT OR REPLACE INTO settings (property, value) VALUES (?, ?)");
    q.bind(1, name);
    q.bind(2, value);
    q.exec();
}

}  // namespace testing_support
