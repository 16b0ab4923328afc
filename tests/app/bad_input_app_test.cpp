// Bad input from outside the game: options out of range, and hostile files where the service
// stand-ins read the operators' answer. Each gets one clear line naming the option or the file,
// and what was saved before stays saved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunGame;
using testing_support::RunGameWithin;

// The lines of `out` that say what went wrong.
std::vector<std::string> ErrorLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("carpet-cleaner: ", 0) == 0 || line.rfind("error: ", 0) == 0) lines.push_back(line);
    return lines;
}

class BadInput : public testing::Test {
protected:
    // A first run saves one start.
    void SetUp() override {
        int code = -1;
        RunGame(Plain(), code);
        ASSERT_EQ(code, 0);
    }
    std::string Plain() const { return "--headless --frames 30 --data-dir " + dir.path().string(); }

    testing_support::TempDataDir dir;
};

TEST_F(BadInput, OptionsOutOfRangeAreRefusedInOneLineBeforeTheGameStarts) {
    const struct {
        const char* options;
        const char* line;
    } cases[] = {
        {"--frames 99999999999999999999",
         "carpet-cleaner: --frames: expected a whole number from 0 to 9223372036854775807, got "
         "'99999999999999999999'"},
        {"--frames -1",
         "carpet-cleaner: --frames: expected a whole number from 0 to 9223372036854775807, got '-1'"},
        {"--seed 123456789012345678901234",
         "carpet-cleaner: --seed: expected a whole number from 0 to 18446744073709551615, got "
         "'123456789012345678901234'"},
        {"--seed -5",
         "carpet-cleaner: --seed: expected a whole number from 0 to 18446744073709551615, got '-5'"},
        {"--autoplay 0", "carpet-cleaner: --autoplay: expected a whole number from 1 to 2147483647, got '0'"},
        {"--autoplay 4294967297",
         "carpet-cleaner: --autoplay: expected a whole number from 1 to 2147483647, got '4294967297'"},
        {"--frames 20 --screenshot 50:x.png",
         "carpet-cleaner: --screenshot: frame 50 of '50:x.png' comes after the last frame (--frames 20): it "
         "would never be written"},
        {"--screenshot 99999999999999999999:x.png",
         "carpet-cleaner: --screenshot: expected a whole number from 1 to 9223372036854775807, got "
         "'99999999999999999999' as the FRAME of '99999999999999999999:x.png'"},
        // The parser's own mistakes, which it numbers by kind.
        {"--no-such-option", "carpet-cleaner: The following argument was not expected: --no-such-option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        int code = 0;
        // An option cut down to what fits would run on and on: the run is stopped then.
        const std::string out =
            RunGameWithin(20, std::string(c.options) + " --headless --data-dir " + dir.path().string(), code);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(ErrorLines(out),
                  std::vector<std::string>{std::string(c.line) + " (--help lists the options)"})
            << out;
    }
    int code = -1;
    const std::string out = RunGame(Plain(), code);
    EXPECT_NE(out.find("open_app_count=2"), std::string::npos) << "a refused run touched the save: " << out;
}

// A data folder that is a link to nowhere is said to be one, not "File exists".
TEST_F(BadInput, ADataFolderLinkedToNowhereIsSaidToBeOne) {
    const std::filesystem::path link = dir / "elsewhere";
    std::filesystem::create_symlink(dir / "gone", link);
    int code = 0;
    const std::string out = RunGame("--headless --frames 30 --data-dir " + link.string(), code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ErrorLines(out),
              std::vector<std::string>{"carpet-cleaner: the data folder " + link.string() + " is a link to " +
                                       (dir / "gone").string() + ", which does not exist"})
        << out;
}

// The built-in player ends the run when its carpets are done; a picture asked for after that is
// reported, not silently missing.
TEST_F(BadInput, AScreenshotThePlayerNeverReachesFailsTheRun) {
    int code = 0;
    const std::string picture = (dir / "late.png").string();
    const std::string out = RunGame(
        "--headless --autoplay 1 --screenshot 99999:" + picture + " --data-dir " + dir.path().string(), code);
    EXPECT_EQ(code, 1);
    const auto lines = ErrorLines(out);
    ASSERT_EQ(lines.size(), 1u) << out;
    EXPECT_EQ(
        lines[0].rfind(
            "carpet-cleaner: --screenshot 99999:" + picture + " was not written: the run ended at frame ", 0),
        0u)
        << out;
    EXPECT_NE(out.find("open_app_count=2"), std::string::npos) << out;
}

// Offscreen GL that cannot come up (no EGL driver to load here) stops a screenshot run with
// SDL's reason before the save is touched.
TEST_F(BadInput, AScreenshotRunWithoutGlStopsBeforeTheSave) {
    const std::string saved = testing_support::ReadBytes(dir / "data.sqlite");
    ASSERT_FALSE(saved.empty());
    setenv("__EGL_VENDOR_LIBRARY_FILENAMES", (dir / "no-such-vendor.json").c_str(), 1);
    int code = 0;
    const std::string out = RunGame("--headless --autoplay 1 --screenshot 10:" + (dir / "x.png").string() +
                                        " --data-dir " + dir.path().string(),
                                    code);
    unsetenv("__EGL_VENDOR_LIBRARY_FILENAMES");
    EXPECT_EQ(code, 1);
    const auto lines = ErrorLines(out);
    ASSERT_EQ(lines.size(), 1u) << out;
    EXPECT_EQ(lines[0].rfind("carpet-cleaner: SDL window: ", 0), 0u) << out;
    EXPECT_TRUE(testing_support::ReadBytes(dir / "data.sqlite") == saved) << "the save changed\n" << out;
    EXPECT_FALSE(std::filesystem::exists(dir / "data.sqlite-journal")) << out;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png")) << out;
}

// What stands in the place of services/remote_config.json or services/ads.json never stops
// start-up: a number beyond a double, arrays nested 200,000 deep, a FIFO (never waited on), a
// folder.
TEST_F(BadInput, HostileServiceAnswersAreOneLineAndTheGameGoesOn) {
    const struct {
        const char* name;
        void (*make)(const std::filesystem::path&);
        const char* problem;
    } cases[] = {
        {"1e999",
         [](const std::filesystem::path& p) { std::ofstream(p) << R"({"banner": {"fill": 1e999}})"; },
         "is not valid JSON: number overflow parsing '1e999'"},
        {"nested",
         [](const std::filesystem::path& p) {
             std::ofstream(p) << "{\"banner\": " << std::string(200000, '[') << std::string(200000, ']')
                              << "}";
         },
         "is not valid JSON: it nests deeper than 64 levels"},
        {"fifo", [](const std::filesystem::path& p) { mkfifo(p.c_str(), 0600); }, "is not a regular file"},
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         "is not a regular file"},
    };
    int starts = 1;
    for (const char* file : {"remote_config.json", "ads.json"}) {
        const std::filesystem::path answer = dir / "services" / file;
        const std::string after = std::string(file) == "ads.json" ? "; the ads behave as by default" : "";
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(file) + ": " + c.name);
            std::filesystem::remove_all(answer);
            c.make(answer);
            int code = -1;
            // Should the FIFO be waited on, the run is stopped instead of hanging the test.
            const std::string out = RunGameWithin(60, Plain(), code);
            EXPECT_EQ(code, 0) << out;
            EXPECT_EQ(ErrorLines(out),
                      std::vector<std::string>{"error: " + answer.string() + ": " + c.problem + after})
                << out;
            EXPECT_NE(out.find("open_app_count=" + std::to_string(++starts)), std::string::npos) << out;
        }
        std::filesystem::remove_all(answer);
    }
}

}  // namespace
