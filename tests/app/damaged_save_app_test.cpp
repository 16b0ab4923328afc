// The executable on a save damaged where PRAGMA quick_check does not look: one flipped byte in
// the settings index. The run keeps the damaged file aside, says so in one line, goes on with
// the backup's progress, and never makes the damaged file the backup.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/run_game.h"
#include "tests/support/save_damage.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

TEST(AppDamagedSave, IndexDamageIsKeptAsideAndTheBackupsProgressGoesOn) {
    testing_support::TempDataDir dir;
    const fs::path main = dir / "data.sqlite", backup = dir / "data.sqlite.bak";
    const std::string args = "--headless --frames 10 --data-dir " + dir.path().string();
    int code = -1;
    for (int run = 0; run < 2; ++run) testing_support::RunGame(args, code);
    ASSERT_EQ(code, 0);
    testing_support::FlipByteInIndex(main);
    const std::string damaged = testing_support::ReadBytes(main);

    const std::string out = testing_support::RunGame(args, code);
    EXPECT_EQ(code, 0) << out;
    // The backup held the second run's first save: two starts.
    EXPECT_NE(out.find("open_app_count=3"), std::string::npos) << out;
    EXPECT_NE(out.find("error: Save database " + main.string() + " is not a sound save file ("),
              std::string::npos)
        << out;
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("data.sqlite.corrupt-", 0) == 0)
            keptAside = testing_support::ReadBytes(entry.path()) == damaged;
    EXPECT_TRUE(keptAside);
    EXPECT_TRUE(testing_support::PassesIntegrityCheck(main));
    EXPECT_TRUE(testing_support::PassesIntegrityCheck(backup)) << "the damaged file became the backup";
}
