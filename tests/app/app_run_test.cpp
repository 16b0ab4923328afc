// The executable run as a person would: two headless runs on one data folder.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

std::string RunGame(const std::string& args, int& exitCode) {
    const char* dir = std::getenv("CARPET_BIN_DIR");
    std::string cmd = std::string(dir ? dir : ".") + "/carpet-cleaner " + args + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
    exitCode = WEXITSTATUS(pclose(pipe.release()));
    return out;
}

}  // namespace

TEST(App, CountsStartsAndLeavesASaveWithItsBackup) {
    testing_support::TempDataDir dir;
    const std::string args = "--headless --frames 120 --data-dir " + dir.path().string();
    int code = -1;
    EXPECT_NE(RunGame(args, code).find("open_app_count=1"), std::string::npos);
    EXPECT_EQ(code, 0);
    std::string second = RunGame(args, code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(second.find("open_app_count=2"), std::string::npos) << second;
    EXPECT_NE(second.find("data=" + dir.path().string()), std::string::npos) << second;

    SQLite::Database main((dir / "data.sqlite").string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(main.execAndGet("SELECT count(*) FROM settings").getInt(), 28);
    SQLite::Database backup((dir / "data.sqlite.bak").string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(backup.execAndGet("PRAGMA quick_check").getString(), "ok");
    EXPECT_EQ(backup.execAndGet("SELECT count(*) FROM settings").getInt(), 28);
}

TEST(App, RefusesBadOptionsWithAClearError) {
    int code = 0;
    std::string out = RunGame("--frames -3", code);
    EXPECT_NE(code, 0);
    EXPECT_NE(out.find("--frames"), std::string::npos) << out;
}
