#pragma once
// The settings rows of a data folder's save, read and written as the game's own save would
// hold them (text values), for tests that run the executable on that folder.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <string>

namespace testing_support {

// The saved text of `name`, or "(none)" without a row.
inline std::string SavedSetting(const std::filesystem::path& dataDir, const std::string& name) {
    SQLite::Database db((dataDir / "data.sqlite").string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT value FROM settings WHERE property = ?");
    q.bind(1, name);
    return q.executeStep() ? q.getColumn(0).getString() : "(none)";
}

// Replaces the saved text of `name`, as a save written before the next start would.
inline void WriteSavedSetting(const std::filesystem::path& dataDir, const std::string& name,
                              const std::string& value) {
    SQLite::Database db((dataDir / "data.sqlite").string(), SQLite::OPEN_READWRITE);
    SQLite::Statement q(db, "INSERT OR REPLACE INTO settings (property, value) VALUES (?, ?)");
    q.bind(1, name);
    q.bind(2, value);
    q.exec();
}

}  // namespace testing_support
