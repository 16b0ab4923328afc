#include "game/persistence/backup_file.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/printable.h"

namespace Tarnwick::Utils::SQL {
namespace fs = std::filesystem;
namespace {

constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// A table of a save: its columns in order, the first one UNIQUE.
struct TableShape {
    const char* name;
    const char* key;
    const char* value;
    bool required;
};
constexpr TableShape kTables[] = {{"settings", "property", "value", true},
                                  // An older save may lack the shop table; it is then created.
                                  {"shop", "code_name", "owned", false}};

// integrity_check answers "ok" or lines of findings, the first sometimes a header naming the
// schema ("*** in database main ***"): one line of findings, for one line of error.
std::string FirstFinding(std::string text) {
    constexpr std::string_view kHeader = "*** in database main ***\n";
    if (text.rfind(kHeader, 0) == 0) text.erase(0, kHeader.size());
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

std::vector<std::string> Columns(SQLite::Database& db, const char* table) {
    SQLite::Statement info(db, std::string("PRAGMA table_info(`") + table + "`)");
    std::vector<std::string> names;
    while (info.executeStep()) names.push_back(info.getColumn(1).getString());
    return names;
}

// Whether some UNIQUE index of `table` covers exactly `column`.
bool HasUniqueKey(SQLite::Database& db, const char* table, const char* column) {
    SQLite::Statement indexes(db, std::string("PRAGMA index_list(`") + table + "`)");
    while (indexes.executeStep()) {
        if (indexes.getColumn(2).getInt() != 1) continue;
        SQLite::Statement info(db, "PRAGMA index_info(`" + indexes.getColumn(1).getString() + "`)");
        std::vector<std::string> covered;
        while (info.executeStep()) covered.push_back(info.getColumn(2).getString());
        if (covered == std::vector<std::string>{column}) return true;
    }
    return false;
}

std::optional<std::string> ShapeProblem(SQLite::Database& db, const TableShape& table) {
    const std::vector<std::string> columns = Columns(db, table.name);
    if (columns.empty()) {
        if (!table.required) return std::nullopt;
        return std::string("it has no table ") + table.name;
    }
    if (columns != std::vector<std::string>{table.key, table.value}) {
        std::string found;
        for (const auto& c : columns) found += (found.empty() ? "" : ", ") + engine::Quoted(c);
        return std::string("its table ") + table.name + " has the columns (" + found + "), not (" +
               table.key + ", " + table.value + ")";
    }
    if (!HasUniqueKey(db, table.name, table.key))
        return std::string("its table ") + table.name + " lacks the UNIQUE key on " + table.key;
    return std::nullopt;
}

// A save holds its two tables and their indexes, nothing else: a trigger or a view would run or
// fail with every save, and the backup would copy it.
std::optional<std::string> ForeignObject(SQLite::Database& db) {
    SQLite::Statement objects(db, "SELECT type, name, tbl_name FROM sqlite_master");
    while (objects.executeStep()) {
        const std::string type = objects.getColumn(0).getString();
        const std::string table = objects.getColumn(2).getString();
        const bool ours = table == "settings" || table == "shop";
        if ((type == "table" || type == "index") && ours) continue;
        return "it holds the " + engine::Quoted(type) + " " +
               engine::Quoted(objects.getColumn(1).getString()) + ", which no save has";
    }
    return std::nullopt;
}

std::uint32_t BigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

// What the file header tells that SQLite does not check for itself. Format versions above 2
// make SQLite open the file read-only or not at all, and a schema format above 4 fails every
// statement, so every save would fail. A file cut short
// inside its last pages still reads (SQLite takes the missing bytes for zeros), but the values
// that stood there are gone.
std::optional<std::string> HeaderProblem(const fs::path& file, std::uintmax_t size) {
    unsigned char header[100] = {};
    std::ifstream in(file, std::ios::binary);
    // Too short, or not a database at all: SQLite's own answer says so best.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::memcmp(header, "SQLite format 3", 16) != 0)
        return std::nullopt;
    const unsigned write = header[18], read = header[19];
    if (write < 1 || write > 2 || read < 1 || read > 2)
        return "its header gives the unknown file format " + std::to_string(write) + "/" +
               std::to_string(read);
    // SQLite refuses a schema format above 4 ("unsupported file format") at every statement.
    const std::uint32_t schemaFormat = BigEndian(header + 44, 4);
    if (schemaFormat > 4) return "its header gives the unknown schema format " + std::to_string(schemaFormat);
    const std::uint32_t field = BigEndian(header + 16, 2);
    const std::uintmax_t pageSize = field == 1 ? 65536 : field;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return std::nullopt;  // SQLite refuses it
    if (size % pageSize != 0)
        return "it is cut short: " + std::to_string(size) + " bytes are not whole pages of " +
               std::to_string(pageSize);
    // The header's page count counts only while its "valid for" stamp matches the change counter.
    const std::uintmax_t pages = BigEndian(header + 28, 4);
    if (BigEndian(header + 92, 4) == BigEndian(header + 24, 4) && pages * pageSize > size)
        return "it is cut short: " + std::to_string(size / pageSize) + " of its " + std::to_string(pages) +
               " pages";
    return std::nullopt;
}

// Problems any file check finds before SQLite is asked.
std::optional<std::string> KindProblem(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return std::string("it is missing");
    if (fs::is_directory(status)) return std::string("it is a directory");
    if (!fs::is_regular_file(status)) return std::string("it is not a regular file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return std::nullopt;  // SQLite says what is wrong
    if (size == 0) return std::string("it is empty");
    return HeaderProblem(file, size);
}

bool IsContentError(const SQLite::Exception& e) {
    const int primary = e.getErrorCode() & 0xff;
    // A format SQLite does not know is told as a plain error, by its text alone.
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_RANGE || primary == SQLITE_SCHEMA ||
           std::string_view(e.what()).find("unsupported file format") != std::string_view::npos;
}

// A file descriptor closed on every way out.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Copies `source` over `target` and flushes the copy to disk. By hand, not fs::copy_file, so that
// a failure names its own cause (a file too large, no space) rather than a generic I/O error.
void CopyAndSync(const fs::path& source, const fs::path& target) {
    const OpenFile in{::open(source.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) ThrowErrno("open " + source.string());
    const OpenFile out{::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (out.fd < 0) ThrowErrno("open " + target.string());
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ThrowErrno("read " + source.string());
        if (got == 0) break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out.fd, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) ThrowErrno("write " + target.string());
            done += put;
        }
    }
    if (::fsync(out.fd) != 0) ThrowErrno("fsync " + target.string());
}

std::string UtcStamp() {
    const auto seconds = static_cast<std::time_t>(engine::WallClock::NowMillis() / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    return {buf, n};
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

fs::path FolderOf(const fs::path& file) {
    return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

bool Occupied(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Something that is not a file where a copy must go (a directory, a FIFO) is moved aside, so
// that the rename onto its name can succeed.
void ClearTheWayFor(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) MoveAside(path);
}

// The checks of SaveFileProblem and MainFileProblem, read-only or read-write; the connection of
// a sound file goes to `sound` if given.
std::optional<std::string> FileProblem(const fs::path& file, bool writable,
                                       std::unique_ptr<SQLite::Database>* sound = nullptr) {
    if (auto problem = KindProblem(file)) return problem;
    SetAsideStrayCompanions(file);
    if (::access(file.c_str(), writable ? R_OK | W_OK : R_OK) != 0)
        throw std::runtime_error(std::strerror(errno));
    try {
        auto db = std::make_unique<SQLite::Database>(
            file.string(), writable ? SQLite::OPEN_READWRITE : SQLite::OPEN_READONLY);
        auto problem = DatabaseProblem(*db);
        if (!problem && sound) *sound = std::move(db);
        return problem;
    } catch (const SQLite::Exception& e) {
        if (IsContentError(e)) return std::string(e.what());
        throw std::runtime_error(e.what());
    }
}

}  // namespace

std::optional<std::string> DatabaseProblem(SQLite::Database& db) {
    // One read transaction for all the checks: the file is locked, and its journals probed for,
    // once instead of at every statement.
    SQLite::Transaction reading(db);
    SQLite::Statement check(db, "PRAGMA integrity_check(1)");
    if (!check.executeStep()) return std::string("its integrity check answers nothing");
    const std::string answer = check.getColumn(0).getString();
    if (answer != "ok") return FirstFinding(answer);
    for (const TableShape& table : kTables)
        if (auto problem = ShapeProblem(db, table)) return problem;
    return ForeignObject(db);
}

std::optional<std::string> SaveFileProblem(const fs::path& file) {
    return FileProblem(file, false);
}

std::optional<std::string> MainFileProblem(const fs::path& file, std::unique_ptr<SQLite::Database>* sound) {
    return FileProblem(file, true, sound);
}

fs::path MoveAside(const fs::path& file) {
    const std::string stamp = UtcStamp();
    fs::path aside = WithSuffix(file, ".corrupt-" + stamp);
    for (int n = 2; Occupied(aside); ++n)
        aside = WithSuffix(file, ".corrupt-" + stamp + "-" + std::to_string(n));
    fs::rename(file, aside);
    // Companions go with it: a journal left beside a restored file would be replayed into it.
    for (const char* suffix : kCompanions) {
        const fs::path companion = WithSuffix(file, suffix);
        if (Occupied(companion)) fs::rename(companion, WithSuffix(aside, suffix));
    }
    return aside;
}

void SetAsideStrayCompanions(const fs::path& file) {
    for (const char* suffix : kCompanions) {
        const fs::path companion = WithSuffix(file, suffix);
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(companion, ec);
        if (!fs::exists(status) || fs::is_regular_file(status)) continue;
        const char* kind = fs::is_directory(status) ? "a directory"
                           : fs::is_fifo(status)    ? "a FIFO"
                           : fs::is_symlink(status) ? "a link"
                                                    : "not a regular file";
        const fs::path aside = MoveAside(companion);
        engine::Log::Error("Save companion " + companion.string() + " is " + kind +
                           ", never one of the game's; kept it as " + aside.string());
    }
}

void RemoveCompanions(const fs::path& file) {
    for (const char* suffix : kCompanions) fs::remove(WithSuffix(file, suffix));
}

void CopyDurably(const fs::path& source, const fs::path& target) {
    CopyAndSync(source, target);
    SyncDirectory(FolderOf(target));
}

void ReplaceBackupSafely(const fs::path& main, const fs::path& backup) {
    const fs::path temporary = WithSuffix(backup, ".tmp");
    auto fail = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw std::runtime_error("the copy of " + main.string() + " " + why);
    };
    try {
        ClearTheWayFor(temporary);
        CopyAndSync(main, temporary);
    } catch (const std::system_error& e) {
        fail("could not be made: " + std::string(e.what()));
    }
    std::optional<std::string> problem;
    try {
        problem = SaveFileProblem(temporary);
    } catch (const std::runtime_error& e) {
        fail("could not be checked: " + std::string(e.what()));
    }
    if (problem) fail("is not a sound save: " + *problem);
    try {
        ClearTheWayFor(backup);
        // A backup is never written through SQLite: whatever stands beside it would be taken
        // for its journal when it is next read.
        SetAsideStrayCompanions(backup);
        RemoveCompanions(backup);
        // rename() replaces atomically: at every instant either the old or the new backup exists.
        fs::rename(temporary, backup);
    } catch (const std::system_error& e) {
        fail("could not replace " + backup.string() + ": " + e.code().message());
    }
    try {
        SyncDirectory(FolderOf(backup));
    } catch (const std::system_error& e) {
        throw std::runtime_error("the new backup " + backup.string() +
                                 " could not be flushed to disk: " + e.code().message());
    }
}

void SyncDirectory(const fs::path& directory) {
    const OpenFile folder{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0) ThrowErrno("open " + directory.string());
    if (::fsync(folder.fd) != 0) ThrowErrno("fsync " + directory.string());
}

}  // namespace Tarnwick::Utils::SQL
