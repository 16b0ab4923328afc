#pragma once
// File-level care of the save database: the full check of a save file, moving a bad file aside,
// and renewing the backup so that a failed or interrupted save never loses it. Used by
// SQLConnection; nothing here keeps state.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace SQLite {
class Database;
}

namespace Tarnwick::Utils::SQL {

// What is wrong with an open database as a save, or nothing when it is a sound one: PRAGMA
// integrity_check must answer "ok" (indexes included, which quick_check skips), the table
// `settings` must have exactly the columns `property` (UNIQUE) and `value`, and `shop`, when
// present, exactly `code_name` (UNIQUE) and `owned`; and nothing else may be in the schema but
// those tables and their indexes (a trigger, a view or another table is damage). A file too
// damaged to be read at all throws SQLite::Exception.
std::optional<std::string> DatabaseProblem(SQLite::Database& db);

// The same for a file, opened read-only. A path that is missing, empty, or not a regular file
// (a directory, a FIFO) is never a sound save. Only what the file holds is its problem: a failure
// to reach it (no permission, I/O error, locked) throws std::runtime_error with the reason alone,
// so that a good file is never set aside for it.
std::optional<std::string> SaveFileProblem(const std::filesystem::path& file);

// The same for the main file, opened read-write as the game opens it, so that a hot journal
// left by a crash is rolled back first. When the file is sound and `sound` is given, the
// connection it was checked with is handed over there, for the game to go on with (opening the
// file again would read its schema again and probe for its journals again).
std::optional<std::string> MainFileProblem(const std::filesystem::path& file,
                                           std::unique_ptr<SQLite::Database>* sound = nullptr);

// Renames `file` (and its -journal / -wal / -shm companions, if any) to
// `file` + ".corrupt-YYYYMMDD-HHMMSS" (UTC, engine wall clock; "-2", "-3"... if taken).
// Works for directories and FIFOs too. Returns the new path of the file itself.
std::filesystem::path MoveAside(const std::filesystem::path& file);

// Moves aside (as MoveAside names it) each -journal / -wal / -shm companion of `file` that is not
// a regular file: a directory, a FIFO, a device, a link of any kind. SQLite would wait for ever
// on a FIFO and fail every open or save on the rest; the game never makes any of them. One error
// line each. Called before SQLite opens `file`.
void SetAsideStrayCompanions(const std::filesystem::path& file);

// Removes the -journal / -wal / -shm companions of a database file that is gone: left there,
// they would be replayed into the next file of that name.
void RemoveCompanions(const std::filesystem::path& file);

// Copies `source` to `target`, replacing it, and flushes the copy and its folder to disk.
void CopyDurably(const std::filesystem::path& source, const std::filesystem::path& target);

// Renews `backup` from `main` (the connection must be closed): copy to `backup` + ".tmp", fsync,
// check it with SaveFileProblem; only if it is sound, rename it over `backup` and fsync the
// folder. A directory or other non-file in the backup's place is moved aside first. On failure
// the temporary file is removed, the old backup stays byte-identical, and std::runtime_error
// says why in one line.
void ReplaceBackupSafely(const std::filesystem::path& main, const std::filesystem::path& backup);

// fsync of a folder, so that a rename in it lasts; std::system_error on failure.
void SyncDirectory(const std::filesystem::path& directory);

}  // namespace Tarnwick::Utils::SQL
