// The shop through the executable, worked by a script as a player's finger would: Button_Shop,
// Button_Buy and Back, tapped where --dump-scene says they are, over a save with cash enough.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "tests/support/dump_reading.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::Centre;
using testing_support::DumpLine;
using testing_support::RunGame;

// A missing row reads as "(none)", so a failed comparison shows that the setting is absent rather
// than empty.
std::string SettingText(SQLite::Database& db, const char* name) {
    SQLite::Statement q(db, "SELECT value FROM settings WHERE property = ?");
    q.bind(1, name);
    return q.executeStep() ? q.getColumn(0).getString() : "(none)";
}

// The machines of the shop table, code name to owned.
std::map<std::string, bool> Machines(SQLite::Database& db) {
    // Keyed by code name, so the test can look up one machine with at() and walk through the rest;
    // any non-zero number in the column counts as owned.
    std::map<std::string, bool> machines;
    SQLite::Statement q(db, "SELECT code_name, owned FROM shop WHERE code_name LIKE 'machine_%'");
    while (q.executeStep()) machines[q.getColumn(0).getString()] = q.getColumn(1).getInt() != 0;
    return machines;
}

// Three runs: one for the button positions, one that lets the game create its database in the data
// folder, and one that plays the script over that database after the test has edited it.
TEST(AppShop, TappingTheShopBuyAndBackBuysAMachineAndSavesItWithTheCashLeft) {
    testing_support::TempDataDir work, data;
    int code = -1;
    const std::string layout =
        testing_support::RunToLoadedGame("--dump-scene --data-dir " + (work / "look").string(), code);
    ASSERT_EQ(code, 0) << layout;

    // A returning player who has saved 5000 cash (and accepted the privacy policy).
    std::string out = testing_support::RunToLoadedGame("--data-dir " + data.path().string(), code);
    ASSERT_EQ(code, 0) << out;
    {
        // OPEN_READWRITE without the create flag throws if the earlier run left no database. The
        // block closes the connection before the game opens the file again.
        SQLite::Database db((data.path() / "data.sqlite").string(), SQLite::OPEN_READWRITE);
        // exec returns the number of rows changed, so 1 proves that the setting exists; an UPDATE
        // that matches nothing would give 0 and no error.
        ASSERT_EQ(db.exec("UPDATE settings SET value = '5000' WHERE property = 'player_cash'"), 1);
        // With the policy accepted the popup does not come up, so the script can begin with the
        // shop button.
        ASSERT_EQ(db.exec("UPDATE settings SET value = 'True' WHERE property = 'accepted_privacy'"), 1);
        ASSERT_EQ(Machines(db).size(), 6u);
    }

    const std::filesystem::path script = work / "shop.txt";
    {
        std::ofstream s(script);
        int frame = testing_support::kGameShownFrame;
        for (const char* control : {"Button_Shop", "Button_Buy", "Button_CloseShop"}) {
            const auto at = Centre(layout, control);
            ASSERT_TRUE(at) << control << " is not in the dump:\n" << layout;
            s << frame << " down " << at->x << ' ' << at->y << '\n' << frame + 1 << " up\n";
            frame += 10;
        }
    }
    out = RunGame(
        "--headless --input " + script.string() + " --dump-scene --data-dir " + data.path().string(), code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(DumpLine(out, "ShopScreen").find("[inactive]"), std::string::npos) << "Back closed it";

    SQLite::Database db((data.path() / "data.sqlite").string(), SQLite::OPEN_READONLY);
    // 5000 before and 4000 after: exactly 1000 was spent.
    EXPECT_EQ(SettingText(db, "player_cash"), "4000");
    const auto machines = Machines(db);
    // The sweeper is left out of the count, since it is owned without a purchase. The name kept in
    // bought is unambiguous only while owned is 1, which is checked below.
    int owned = 0;
    std::string bought;
    for (const auto& [name, isOwned] : machines)
        if (isOwned && name != "machine_sweeper") {
            ++owned;
            bought = name;
        }
    EXPECT_TRUE(machines.at("machine_sweeper")) << "the first machine stays owned";
    EXPECT_EQ(owned, 1) << "one machine bought";
    // Compared with the name found in the table, so the test does not fix which machine the Buy
    // button offers.
    EXPECT_EQ(SettingText(db, "shop_machines"), bought) << "and selected";
}

}  // namespace
