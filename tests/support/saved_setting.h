#pragma once
// A settings row as a run of the game left it in its data folder's save.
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

}  // namespace testing_support
