#include "game/persistence/backup_file.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "engine/core/clock.h"

namespace Tarnwick::Utils::SQL {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSidecars[] = {"-journal", "-wal", "-shm"};

bool QuickCheckOk(SQLite::Database& db) {
    SQLite::Statement check(db, "PRAGMA quick_check");
    return check.executeStep() && check.getColumn(0).getString() == "ok";
}

void SyncPath(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + path.string());
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0) throw std::system_error(err, std::generic_category(), "fsync " + path.string());
}

std::string UtcStamp() {
    const auto seconds = static_cast<std::time_t>(engine::WallClock::NowMillis() / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    return std::string(buf, n);
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

}  // namespace

bool PassesQuickCheck(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0 || ec) return false;
    try {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        return QuickCheckOk(db);
    } catch (const std::exception&) {
        return false;
    }
}

bool MainFileIsReadable(const fs::path& file) {
    // An empty file is a valid empty database to SQLite, but as a save it can only be a
    // truncation: treat it as damaged, so a good backup is not overwritten by it later.
    if (fs::file_size(file) == 0) return false;
    try {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        return QuickCheckOk(db);
    } catch (const SQLite::Exception& e) {
        const int primary = e.getErrorCode() & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return false;
        throw;
    }
}

fs::path MoveAside(const fs::path& file) {
    const std::string stamp = UtcStamp();
    fs::path aside = WithSuffix(file, ".corrupt-" + stamp);
    for (int n = 2; fs::exists(aside); ++n)
        aside = WithSuffix(file, ".corrupt-" + stamp + "-" + std::to_string(n));
    fs::rename(file, aside);
    // Companions go with it: a journal left beside a restored file would be replayed into it.
    for (const char* suffix : kSidecars) {
        const fs::path companion = WithSuffix(file, suffix);
        if (fs::exists(companion)) fs::rename(companion, WithSuffix(aside, suffix));
    }
    return aside;
}

void CopyDurably(const fs::path& source, const fs::path& target) {
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    SyncFile(target);
    SyncDirectory(target.parent_path().empty() ? fs::path(".") : target.parent_path());
}

void ReplaceBackupSafely(const fs::path& main, const fs::path& backup) {
    const fs::path temporary = WithSuffix(backup, ".tmp");
    const fs::path folder = backup.parent_path().empty() ? fs::path(".") : backup.parent_path();
    try {
        fs::copy_file(main, temporary, fs::copy_options::overwrite_existing);
        SyncFile(temporary);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
    if (!PassesQuickCheck(temporary)) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw std::runtime_error("Save database " + main.string() +
                                 " failed its integrity check; the backup " + backup.string() + " was kept");
    }
    // rename() replaces atomically: at every instant either the old or the new backup exists.
    fs::rename(temporary, backup);
    SyncDirectory(folder);
}

void SyncFile(const fs::path& file) {
    SyncPath(file, O_RDONLY);
}

void SyncDirectory(const fs::path& directory) {
    SyncPath(directory, O_RDONLY | O_DIRECTORY);
}

}  // namespace Tarnwick::Utils::SQL
