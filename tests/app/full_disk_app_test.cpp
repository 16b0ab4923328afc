// The executable on a disk that takes no more: under a file-size limit (as `ulimit -f` sets it)
// and, where this machine lets a test mount one, on a small tmpfs filled to the last byte. The
// game must not crash, must end the run with a non-zero status and one line saying what was
// not saved, must keep the previous save whole, and must save again once there is room.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/run_game.h"
#include "tests/support/save_damage.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::RunGame;
using testing_support::RunGameUnderFileSizeLimit;

std::string OpenAppCount(const fs::path& file) {
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    return db.execAndGet("SELECT value FROM settings WHERE property = 'open_app_count'").getString();
}

int LinesWith(const std::string& out, const std::string& text) {
    int n = 0;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(AppFullDisk, UnderAFileSizeLimitTheRunFailsLoudlyAndTheSaveSurvives) {
    testing_support::TempDataDir dir;
    const fs::path main = dir / "data.sqlite", backup = dir / "data.sqlite.bak";
    const std::string args = "--headless --frames 1900 --data-dir " + dir.path().string();
    int code = -1;
    RunGame(args, code);
    ASSERT_EQ(code, 0);
    const std::string firstBackup = ReadBytes(backup);

    // Nothing can be written: the run fails in one line, the file keeps the first run's save.
    std::string out = RunGameUnderFileSizeLimit(args, 8192, code);
    EXPECT_EQ(code, 1) << out;
    EXPECT_EQ(LinesWith(out, "carpet-cleaner: the progress of this run was not saved: "), 1) << out;
    EXPECT_NE(out.find("open_app_count=2 (not saved)"), std::string::npos) << out;
    EXPECT_EQ(OpenAppCount(main), "1");
    EXPECT_TRUE(testing_support::PassesIntegrityCheck(main));
    EXPECT_EQ(ReadBytes(backup), firstBackup);

    // Writes inside the file fit, a whole copy does not: the progress is saved, the backup kept.
    out = RunGameUnderFileSizeLimit(args, fs::file_size(main) - 1, code);
    EXPECT_EQ(code, 1) << out;
    EXPECT_EQ(LinesWith(out, "carpet-cleaner: the backup " + backup.string() + " was not renewed: "), 1)
        << out;
    EXPECT_EQ(OpenAppCount(main), "2");
    EXPECT_EQ(ReadBytes(backup), firstBackup);

    // Room again: all of it is saved.
    out = RunGame(args, code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(out.find("not saved"), std::string::npos) << out;
    EXPECT_EQ(OpenAppCount(main), "3");
    EXPECT_EQ(OpenAppCount(backup), "3");
}

// A real full disk needs a file system of its own: a tmpfs mounted in a private mount namespace
// of a child process (root, or an unprivileged user namespace). Where neither is allowed the test
// is skipped; the file-size limit above covers the same ground.
TEST(AppFullDisk, OnAFullFileSystemTheRunFailsLoudlyAndTheSaveSurvives) {
    testing_support::TempDataDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=512k") != 0)
            _exit(77);
        const fs::path main = dir / "data.sqlite", backup = dir / "data.sqlite.bak", filler = dir / "filler";
        const std::string args = "--headless --frames 1900 --data-dir " + dir.path().string();
        int code = -1;
        RunGame(args, code);
        EXPECT_EQ(code, 0);
        const std::string firstBackup = ReadBytes(backup);
        {
            std::ofstream fill(filler, std::ios::binary);
            const std::string block(4096, 'f');
            while (fill.write(block.data(), block.size())) {
            }
        }
        std::string out = RunGame(args, code);
        EXPECT_EQ(code, 1) << out;
        EXPECT_EQ(LinesWith(out, "carpet-cleaner: the progress of this run was not saved: "), 1) << out;
        EXPECT_EQ(OpenAppCount(main), "1");
        EXPECT_TRUE(testing_support::PassesIntegrityCheck(main));
        EXPECT_EQ(ReadBytes(backup), firstBackup);

        fs::remove(filler);
        out = RunGame(args, code);
        EXPECT_EQ(code, 0) << out;
        EXPECT_EQ(OpenAppCount(main), "2");
        umount(dir.path().c_str());
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private tmpfs mount allowed here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the failures above, from the child";
}
