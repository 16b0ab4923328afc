#pragma once
// File-level care of the save database: integrity checks, moving a damaged file aside, and
// renewing the backup so that a failed or interrupted save never loses it. Used by
// SQLConnection; nothing here keeps state.
#include <filesystem>
#include <string>

namespace Tarnwick::Utils::SQL {

// Opens `file` read-only and runs PRAGMA quick_check: true only for the answer "ok". Any error
// (missing, not a database, damaged, unreadable) is false.
bool PassesQuickCheck(const std::filesystem::path& file);

// Whether the main database file can be opened as it is. Opens it read-write (so a hot journal
// left by a crash is rolled back, as the real connection would) and runs PRAGMA quick_check.
// False when the file is empty, not a database, or reported damaged; any other failure (busy,
// no permission, I/O) is not the file's content and propagates as SQLite::Exception.
bool MainFileIsReadable(const std::filesystem::path& file);

// Renames `file` (and its -journal / -wal / -shm companions, if any) to
// `file` + ".corrupt-YYYYMMDD-HHMMSS" (UTC, engine wall clock; "-2", "-3"... if taken).
// Returns the new path of the file itself.
std::filesystem::path MoveAside(const std::filesystem::path& file);

// Copies `source` to `target`, replacing it, and flushes the copy and its folder to disk.
void CopyDurably(const std::filesystem::path& source, const std::filesystem::path& target);

// Renews `backup` from `main` (the connection must be closed): copy to `backup` + ".tmp", fsync,
// check it with PassesQuickCheck; only if it passes, rename it over `backup` and fsync the
// folder. Otherwise the temporary file is removed, the old backup stays byte-identical, and
// std::runtime_error is thrown (copy errors propagate as std::filesystem::filesystem_error).
void ReplaceBackupSafely(const std::filesystem::path& main, const std::filesystem::path& backup);

// fsync of a file or of a folder; std::system_error on failure.
void SyncFile(const std::filesystem::path& file);
void SyncDirectory(const std::filesystem::path& directory);

}  // namespace Tarnwick::Utils::SQL
