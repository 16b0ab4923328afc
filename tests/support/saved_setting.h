#pragma once
// A setting as the save database in `dataDir` holds it, or "(none)".
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <string>

namespace testing_support {

inline std::string SavedSetting(const std::filesystem::path& dataDir, const char* name) {
    SQLite::Database db((dataDir / "data.sqlite").string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT value FROM settings WHERE property = ?");
    q.bind(1, name);
    return q.executeStep() ? q.getColumn(0).getString() : "(none)";
}

}  // namespace testing_support
