#pragma once
// A save file held under an exclusive lock by another connection, as a second copy of the game
// running on the same data folder would hold it: the game can neither read nor write it, and
// must not take it for damage.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>

namespace testing_support {

class LockedDatabase {
public:
    explicit LockedDatabase(const std::filesystem::path& file)
        : db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {
        db.exec("CREATE TABLE IF NOT EXISTS `settings`(`property` UNIQUE, `value`); BEGIN EXCLUSIVE");
    }

private:
    SQLite::Database db;
};

}  // namespace testing_support
