// --input and --record through the executable: a recorded session replays to the same save, and
// a bad script is refused before the game starts, so its save is not touched.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunGame;

std::vector<std::string> Lines(const std::filesystem::path& file, bool fingerOnly = false) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!fingerOnly || (line.find(" dt ") == std::string::npos && !line.empty() && line[0] != '#'))
            lines.push_back(line);
    return lines;
}

// What a player achieved: the carpet reached, the cash, and what the shop holds.
struct Progress {
    std::string carpet, cash, totalCash;
    std::vector<std::string> shop;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Progress& p) {
    os << "carpet " << p.carpet << ", cash " << p.cash << ", total cash " << p.totalCash << ", shop";
    for (const auto& row : p.shop) os << " " << row;
    return os;
}

Progress ReadProgress(const std::filesystem::path& dataDir) {
    SQLite::Database db((dataDir / "data.sqlite").string(), SQLite::OPEN_READONLY);
    auto setting = [&](const char* name) {
        SQLite::Statement q(db, "SELECT value FROM settings WHERE property = ?");
        q.bind(1, name);
        return q.executeStep() ? q.getColumn(0).getString() : std::string("(none)");
    };
    Progress p{setting("player_carpet"), setting("player_cash"), setting("total_cash"), {}};
    SQLite::Statement rows(db, "SELECT code_name, owned FROM shop ORDER BY code_name");
    while (rows.executeStep())
        p.shop.push_back(rows.getColumn(0).getString() + "=" + rows.getColumn(1).getString());
    return p;
}

TEST(AppInput, ARecordedSessionReplaysToTheSameSave) {
    testing_support::TempDataDir work;
    const std::string seed = " --seed 9 ";
    int code = -1;

    // The built-in player's finger through one carpet, recorded, becomes the script. The player
    // collects the popup without a finger, so the script taps it; the frames after that last
    // unevenly long, and the window is minimised and restored.
    std::string out = RunGame("--headless --autoplay 1" + seed + "--record " + (work / "auto.txt").string() +
                                  " --data-dir " + (work / "auto").string(),
                              code);
    ASSERT_EQ(code, 0) << out;
    long long last = 0;
    std::istringstream(Lines(work / "auto.txt").back()) >> last;
    std::filesystem::copy_file(work / "auto.txt", work / "script.txt");
    {
        std::ofstream script(work / "script.txt", std::ios::app);
        script << "# the popup collected by a tap\n";
        for (int i = 1; i <= 15; ++i) {
            script << last + i << " dt " << 0.005 + 0.003 * (i % 7) << "\n";
            if (i == 10) script << last + i << " down 375 667\n";
            if (i == 12) script << last + i << " up\n";
            if (i == 13) script << last + i << " pause\n" << last + i << " focus lost\n";  // minimised
            if (i == 14) script << last + i << " focus gained\n" << last + i << " resume\n";
        }
    }

    // The script played and recorded, then that record played and recorded again.
    out = RunGame("--headless --input " + (work / "script.txt").string() + seed + "--record " +
                      (work / "a.txt").string() + " --data-dir " + (work / "A").string(),
                  code);
    ASSERT_EQ(code, 0) << out;
    out = RunGame("--headless --input " + (work / "a.txt").string() + seed + "--record " +
                      (work / "b.txt").string() + " --data-dir " + (work / "B").string(),
                  code);
    ASSERT_EQ(code, 0) << out;

    const Progress played = ReadProgress(work / "A");
    EXPECT_EQ(played.carpet, "1") << "the script did not play the carpet through";
    EXPECT_EQ(ReadProgress(work / "B"), played);
    // Every event in the frame it was scripted in, every frame as long as it was recorded.
    EXPECT_EQ(Lines(work / "a.txt", true), Lines(work / "script.txt", true));
    EXPECT_EQ(Lines(work / "b.txt"), Lines(work / "a.txt"));
    // The run stopped with the script's last frame.
    EXPECT_EQ(Lines(work / "a.txt").back(), Lines(work / "script.txt").back());
}

struct Refusal {
    std::string script;  // written to the script file when not empty
    std::string args;    // SCRIPT stands for the script file's path
    std::string message;
};

TEST(AppInput, BadInputIsRefusedBeforeTheSaveIsTouched) {
    testing_support::TempDataDir dir;
    int code = -1;
    const std::string data = " --data-dir " + dir.path().string();
    ASSERT_EQ((RunGame("--headless --frames 30" + data, code), code), 0);
    const auto save = testing_support::ReadBytes(dir / "data.sqlite");
    const auto backup = testing_support::ReadBytes(dir / "data.sqlite.bak");
    const auto told = testing_support::ReadBytes(dir / "services" / "analytics.jsonl");

    const std::string script = (dir / "script.txt").string();
    const std::vector<Refusal> cases{
        {"0 down 10 10\n1 move 20 20\n\n2 frobnicate\n", "--input SCRIPT",
         script + ":4: expected FRAME and then down X Y, move X Y, up, cancel, dt SECONDS, pause, resume, "
                  "focus lost or focus gained, got '2 frobnicate'"},
        {"0 down 10 10\n1 up\n2 move 3 4\n", "--input SCRIPT", script + ":3: 'move' with no finger down"},
        {"", "--input " + (dir / "none.txt").string(), (dir / "none.txt").string() + ": cannot be read"},
        {"0 down 1 1\n", "--input SCRIPT --autoplay 1", "--input: cannot be combined with --autoplay"},
        {"", "--record /proc/no-such-place/rec.txt", "/proc/no-such-place/rec.txt: cannot be written"},
    };
    for (const Refusal& c : cases) {
        if (!c.script.empty()) std::ofstream(script) << c.script;
        std::string args = c.args;
        if (auto at = args.find("SCRIPT"); at != std::string::npos) args.replace(at, 6, script);
        const std::string out = RunGame("--headless" + data + " " + args, code);
        EXPECT_NE(code, 0) << args;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(out.find("open_app_count"), std::string::npos) << "the game started: " << out;
        EXPECT_EQ(testing_support::ReadBytes(dir / "data.sqlite"), save) << args;
        EXPECT_EQ(testing_support::ReadBytes(dir / "data.sqlite.bak"), backup) << args;
        EXPECT_EQ(testing_support::ReadBytes(dir / "services" / "analytics.jsonl"), told)
            << "the game started";
    }
}

}  // namespace
