// The settings registry: the table of defaults, typed access, IncrementConVar,
// LoadSave and DumpConVars.
#include "game/config/settings.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/config/shop_item_type.h"
#include "game/config/timestamp.h"
#include "tests/support/locked_database.h"
#include "tests/support/settings_fixture.h"

namespace {
using namespace Tarnwick::Utils::Config;
using Tarnwick::Utils::SQL::SQLConnection;

// One entry for each concrete variable class, so that a table row can state which class the
// registry must create.
enum class Kind { Bool, Integer, Float, String, BoolRemote };

// What the registry must hold for one variable. The tests treat these rows as the specification,
// so a changed default or flag in the registry has to be changed here too.
struct Row {
    const char* name;
    Kind kind;
    ConVarValue defaultValue;  // monostate: time- or version-dependent, checked separately
    bool saved;
    bool prestige;
};

// The order of the rows matters. They are compared with the registry by position, the saved ones
// give the expected order of a dump, and the shop rows are looked up from index 36. Defaults must
// have the exact stored type, since variants holding different alternatives are never equal: an
// integer 100 would not match 100.0f.
const std::vector<Row>& Table() {
    static const std::vector<Row> table = {
        {"gold_multiplier_time", Kind::Integer, std::int32_t{0}, true, false},
        {"first_open", Kind::String, {}, true, true},
        {"last_version", Kind::String, {}, true, true},
        {"open_app_count", Kind::Integer, std::int32_t{0}, true, false},
        {"accepted_privacy", Kind::Bool, false, true, true},
        {"dailyreward_taken", Kind::Bool, false, false, true},
        {"dailyreward_dayinrow", Kind::Integer, std::int32_t{0}, true, true},
        {"dailyreward_lasttaken", Kind::String, {}, true, true},
        {"offline_income", Kind::Integer, {}, true, true},
        {"gift_box", Kind::Integer, std::int32_t{0}, true, false},
        {"vibration_enabled", Kind::Bool, true, true, true},
        {"sound_enabled", Kind::Bool, true, true, true},
        {"music_enabled", Kind::Bool, true, true, true},
        {"notifications_enabled", Kind::Bool, true, true, true},
        {"screen_width", Kind::Integer, std::int32_t{750}, false, false},
        {"screen_height", Kind::Integer, std::int32_t{1334}, false, false},
        {"close_offline", Kind::Bool, false, false, false},
        {"time_fromlastad", Kind::Integer, {}, false, false},
        {"skiped_ads", Kind::Integer, std::int32_t{0}, false, false},
        {"skips_to_ad", Kind::Integer, std::int32_t{5}, false, false},
        {"player_cash", Kind::Float, 100.0f, true, false},
        {"player_carpet", Kind::Integer, std::int32_t{0}, true, false},
        {"player_gold", Kind::Float, 50.0f, true, false},
        {"watched_ads", Kind::Integer, std::int32_t{0}, true, false},
        {"total_spend", Kind::Float, 0.0f, true, true},
        {"total_cash", Kind::Float, 0.0f, true, true},
        {"total_spendgold", Kind::Float, 0.0f, true, true},
        {"total_click", Kind::Integer, std::int32_t{0}, true, true},
        {"rate_app_stars", Kind::Integer, std::int32_t{0}, true, true},
        {"rate_app_date", Kind::String, {}, true, true},
        {"rate_app_completed", Kind::Bool, false, true, true},
        {"carpet_in_this_run", Kind::Integer, std::int32_t{0}, false, false},
        {"interstitial", Kind::BoolRemote, false, false, false},
        {"stage3_alt", Kind::Bool, false, false, false},
        {"stage3_blk", Kind::Bool, false, false, false},
        {"stage3_tut", Kind::Bool, false, true, true},
        {"shop_machines", Kind::String, std::string(), true, false},
        {"shop_stars", Kind::String, std::string(), true, false},
        {"shop_water", Kind::String, std::string(), true, false},
        {"shadow_quality", Kind::Integer, std::int32_t{-1}, true, false},  // the shadow button's
        {"dirt_hints_enabled", Kind::Bool, true, true, true},              // the rings near a stage's end
        {"player_lvl", Kind::Integer, std::int32_t{1}, false, false},      // follows player_carpet
    };
    return table;
}

// Finds the concrete class by trying casts in turn. The first match wins, so a class derived from
// another in this list would have to be tested before its base. A class not listed throws, which
// makes a newly added kind fail the table test instead of passing unnoticed.
Kind KindOf(const ConVar& cv) {
    if (dynamic_cast<const ConVarBool*>(&cv)) return Kind::Bool;
    if (dynamic_cast<const ConVarInteger*>(&cv)) return Kind::Integer;
    if (dynamic_cast<const ConVarFloat*>(&cv)) return Kind::Float;
    if (dynamic_cast<const ConVarString*>(&cv)) return Kind::String;
    if (dynamic_cast<const ConVarBoolRemote*>(&cv)) return Kind::BoolRemote;
    throw std::logic_error("unexpected kind");
}

// Returns the message so that tests can compare the exact text. If nothing is thrown, the
// placeholder at the end makes the comparison fail readably. Exceptions of other types are not
// caught and fail the calling test.
std::string InvalidArgumentMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "(no invalid_argument)";
}

// Rows written straight into the settings table, as an earlier run (or another tool) left them.
void WriteRawRows(const std::string& path, const std::vector<std::pair<std::string, std::string>>& rows) {
    // Uses a connection of its own, which closes when the function returns, so the rows are in the
    // file before the registry reads it.
    SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // The columns have no declared type, so SQLite keeps bound text as text: "250.5" is not turned
    // into a number. UNIQUE on the name is what lets the insert below replace an earlier row
    // instead of adding a second one.
    db.exec("CREATE TABLE IF NOT EXISTS `settings`(`property` UNIQUE, `value`)");
    for (const auto& [name, value] : rows) {
        SQLite::Statement insert(db, "INSERT OR REPLACE INTO `settings` VALUES (?, ?)");
        // Parameters are numbered from 1, whereas the result columns read in RawRows are numbered
        // from 0.
        insert.bind(1, name);
        insert.bind(2, value);
        insert.exec();
    }
}

// Reads the file directly, past the registry and its connection, so it shows the text actually
// stored. The map sorts by name, so tests of the row order use GetConVars instead. A read-only
// open doesn't create the file, so one must already exist.
std::map<std::string, std::string> RawRows(const std::string& path) {
    SQLite::Database db(path, SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT property, value FROM settings");
    std::map<std::string, std::string> rows;
    while (query.executeStep()) rows[query.getColumn(0).getString()] = query.getColumn(1).getString();
    return rows;
}

class SettingsRegistry : public testing_support::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // Every test in this fixture starts with the defaults registered and nothing loaded. Those
        // that need saved values call LoadSave themselves.
        settings().LoadDefaults();
    }
    // The same file the registry's database connection uses, so rows written here are seen by
    // LoadSave and dumps can be read back raw.
    std::string DbPath() const { return (dir / "data.sqlite").string(); }
};

TEST_F(SettingsRegistry, RegistersThe42VariablesInTableOrder) {
    const auto all = settings().RegisteredConVars();
    // An assertion that stops the test, because the loop below uses the registry's index on the
    // table and would run past its end if the registry held more.
    ASSERT_EQ(all.size(), Table().size());
    ASSERT_EQ(all.size(), 42u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Row& row = Table()[i];
        const ConVar& cv = *all[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cv.getName(), row.name);
        EXPECT_EQ(KindOf(cv), row.kind);
        EXPECT_EQ(cv.CanBeSaved(), row.saved);
        EXPECT_EQ(cv.IsPrestige(), row.prestige);
        // An empty default marks a value that depends on the clock or the version; the next test
        // checks those.
        if (!std::holds_alternative<std::monostate>(row.defaultValue)) {
            EXPECT_EQ(cv.getValue(), row.defaultValue);
        }
        // Only the level listens, to the carpet.
        EXPECT_EQ(cv.OnValueChange.Count(), cv.getName() == "player_carpet" ? 1u : 0u);
    }
}

TEST_F(SettingsRegistry, TimeAndVersionDependentDefaults) {
    // Reading the time a second time gives the same value because the fixture's clock stands
    // still; the next check ties it to the fixed test time.
    EXPECT_EQ(settings().getInt("offline_income"), Timestamp::time());
    EXPECT_EQ(settings().getInt("time_fromlastad"), Timestamp::time());
    EXPECT_EQ(settings().getInt("offline_income"),
              static_cast<std::int32_t>(testing_support::kTestNowMillis / 1000));
    EXPECT_EQ(settings().getString("last_version"), engine::Application::Version());
    EXPECT_FALSE(settings().getString("first_open").empty());
    EXPECT_FALSE(settings().getString("dailyreward_lasttaken").empty());
    // Both variables take the text of the current time, so under a fixed clock they must be
    // identical.
    EXPECT_EQ(settings().getString("rate_app_date"), settings().getString("dailyreward_lasttaken"));
}

TEST_F(SettingsRegistry, ShopRowsAreBuiltFromShopItemTypeNames) {
    const auto all = settings().RegisteredConVars();
    // The offset is the number of table rows ahead of the shop block: 36, 37 and 38 are
    // shop_machines, shop_stars and shop_water. A variable registered before them moves the block,
    // and this offset must move with it.
    for (std::size_t i = 0; i < kShopItemTypes.size(); ++i)
        EXPECT_EQ(all[36 + i]->getName(), ShopSelectionKey(kShopItemTypes[i]));
    EXPECT_EQ(ShopItemTypeLowerName(ShopItemType::Machines), "machines");
    EXPECT_EQ(static_cast<int>(ShopItemType::Water), 2);
}

// Each access path reports an unknown name with the same message. That includes IncrementConVar,
// which silently ignores a known variable of an unsuitable kind but not a misspelt name.
TEST_F(SettingsRegistry, UnknownNamesAreNotFoundCaseSensitively) {
    EXPECT_EQ(InvalidArgumentMessage([&] { settings().getConVar("nope"); }), "Not found ConVar : nope");
    EXPECT_EQ(InvalidArgumentMessage([&] { settings().getConVar("Player_Cash"); }),
              "Not found ConVar : Player_Cash");
    EXPECT_EQ(InvalidArgumentMessage([&] { settings().setValue("nope", 1); }), "Not found ConVar : nope");
    EXPECT_EQ(InvalidArgumentMessage([&] { settings().getInt("nope"); }), "Not found ConVar : nope");
    EXPECT_EQ(InvalidArgumentMessage([&] { settings().getFloat("nope"); }), "Not found ConVar : nope");
    EXPECT_EQ(InvalidArgumentMessage([&] { settings().getBool("nope"); }), "Not found ConVar : nope");
    EXPECT_EQ(InvalidArgumentMessage([&] { settings().getString("nope"); }), "Not found ConVar : nope");
    EXPECT_EQ(InvalidArgumentMessage([&] { settings().IncrementConVar("nope"); }), "Not found ConVar : nope");
}

// The getters never convert, not even between integer and float, so a caller has to know the
// registered kind. The messages are compared literally, including the lower-case "bool" beside the
// capitalised other names.
TEST_F(SettingsRegistry, TypedGettersRefuseOtherKinds) {
    // Pairs a call with the message it must give. The call is stored and runs later in the loop,
    // where the exception can be caught.
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    const std::vector<Case> cases = {
        {[&] { settings().getInt("player_cash"); }, "ConVar player_cash isn't type Integer"},
        {[&] { settings().getInt("sound_enabled"); }, "ConVar sound_enabled isn't type Integer"},
        {[&] { settings().getFloat("player_carpet"); }, "ConVar player_carpet isn't type Float"},
        {[&] { settings().getBool("player_carpet"); }, "ConVar player_carpet isn't type bool"},
        {[&] { settings().getBool("shop_water"); }, "ConVar shop_water isn't type bool"},
        {[&] { settings().getString("player_carpet"); }, "ConVar player_carpet isn't type String"},
        {[&] { settings().getString("interstitial"); }, "ConVar interstitial isn't type String"},
    };
    for (const auto& c : cases) EXPECT_EQ(InvalidArgumentMessage(c.call), c.message);
}

TEST_F(SettingsRegistry, TypedGettersAndConvenientSetters) {
    settings().setValue("player_carpet", 3);
    settings().setValue("player_cash", 250.5f);
    settings().setValue("sound_enabled", false);
    // A literal has to arrive as text. Left to overload resolution, a pointer converts to bool in
    // preference to std::string, so the registry must take literals explicitly.
    settings().setValue("shop_machines", "vacuum_2");
    settings().setValue("first_open", std::string("then"));
    EXPECT_EQ(settings().getInt("player_carpet"), 3);
    EXPECT_EQ(settings().getFloat("player_cash"), 250.5f);
    EXPECT_FALSE(settings().getBool("sound_enabled"));
    EXPECT_EQ(settings().getString("shop_machines"), "vacuum_2");
    EXPECT_EQ(settings().getString("first_open"), "then");
    // The typed bool getter also accepts the remote variable, which is a different class from the
    // plain bool.
    EXPECT_FALSE(settings().getBool("interstitial"));
    // An integer is refused by a float variable rather than widened, so callers must write 5.0f.
    // The check after it shows that the refused call left the old amount in place.
    EXPECT_EQ(InvalidArgumentMessage([&] { settings().setValue("player_cash", 5); }),
              "ConVar player_cash, accept only float values");
    EXPECT_EQ(settings().getFloat("player_cash"), 250.5f);
}

TEST_F(SettingsRegistry, IncrementRaisesTheChangeEvent) {
    // Set before subscribing, so that this change is not recorded and the list holds just the
    // increment's event.
    settings().setValue("player_carpet", 6);
    std::vector<std::pair<ConVarValue, ConVarValue>> seen;
    settings()
        .getConVar("player_carpet")
        .OnValueChange.Subscribe(
            [&](ConVar&, const ConVarValue& o, const ConVarValue& n) { seen.emplace_back(o, n); });
    settings().IncrementConVar("player_carpet");
    EXPECT_EQ(settings().getInt("player_carpet"), 7);
    ASSERT_EQ(seen.size(), 1u);
    // The handler gets the old value first and the new one second: 6, then 7.
    EXPECT_EQ(seen[0].first, ConVarValue(std::int32_t{6}));
    EXPECT_EQ(seen[0].second, ConVarValue(std::int32_t{7}));
}

// Counters hold at their largest value: wrapping would turn a level or a count negative.
TEST_F(SettingsRegistry, IncrementHoldsAtTheLargestValue) {
    for (const char* name : {"total_click", "player_carpet", "carpet_in_this_run"}) {
        SCOPED_TRACE(name);
        // Starting one below the maximum covers both sides of the limit: the first increment still
        // counts up to it, and the second has to leave it there.
        settings().setValue(name, std::numeric_limits<std::int32_t>::max() - 1);
        settings().IncrementConVar(name);
        EXPECT_EQ(settings().getInt(name), std::numeric_limits<std::int32_t>::max());
        settings().IncrementConVar(name);
        EXPECT_EQ(settings().getInt(name), std::numeric_limits<std::int32_t>::max());
    }
}

// The level is the carpet counted from 1, whichever way the carpet changes; it is not saved, so
// a save from before it existed still gives the level of the carpet reached.
TEST_F(SettingsRegistry, ThePlayersLevelFollowsTheCarpet) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Replaces the saved carpet row and loads it, so each call stands for a start from a file with
    // that text.
    auto load = [&](const char* carpet) {
        WriteRawRows(DbPath(), {{"player_carpet", carpet}});
        settings().LoadSave();
    };
    struct Case {
        const char* how;
        std::function<void()> change;
        std::int32_t level;
    };
    // The cases run in order and each builds on the state the previous one left. Setting 4 gives
    // level 5, the increment makes the carpet 5 and the level 6, and loading 11 gives 12. "twelve"
    // is skipped, so the carpet stays 11 and the level 12. At the largest carpet, adding 1 would
    // overflow, so the level holds at the same maximum. LoadDefaults returns to carpet 0 and level
    // 1, and the last case shows that the new variables are linked again.
    const std::vector<Case> cases = {
        {"set", [&] { settings().setValue("player_carpet", 4); }, 5},
        {"incremented", [&] { settings().IncrementConVar("player_carpet"); }, 6},
        {"loaded", [&] { load("11"); }, 12},
        {"a bad saved row", [&] { load("twelve"); }, 12},
        {"at the largest carpet", [&] { settings().setValue("player_carpet", kMax); }, kMax},
        {"registry built again", [&] { settings().LoadDefaults(); }, 1},
        {"set after that", [&] { settings().setValue("player_carpet", 2); }, 3},
    };
    EXPECT_EQ(settings().getInt("player_lvl"), 1);
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(settings().getInt("player_lvl"), c.level) << c.how;
    }
}

// The registry's own listener on the carpet is added during LoadDefaults, ahead of this one, and
// must have updated the level by the time later handlers run. From carpet 0, the two increments
// must therefore be seen as levels 2 and 3, not 1 and 2.
TEST_F(SettingsRegistry, WhoeverHearsOfANewCarpetFindsItsLevel) {
    std::vector<std::int32_t> levels;
    settings()
        .getConVar("player_carpet")
        .OnValueChange.Subscribe([&](ConVar&, const ConVarValue&, const ConVarValue&) {
            levels.push_back(settings().getInt("player_lvl"));
        });
    settings().IncrementConVar("player_carpet");
    settings().IncrementConVar("player_carpet");
    EXPECT_EQ(levels, (std::vector<std::int32_t>{2, 3}));
}

TEST_F(SettingsRegistry, IncrementOfAFloatAddsOne) {
    // From the default of 100, one increment gives 101; the step is one whole unit for floats as
    // well.
    settings().IncrementConVar("player_cash");
    EXPECT_EQ(settings().getFloat("player_cash"), 101.0f);
}

TEST_F(SettingsRegistry, IncrementOfOtherKindsDoesNothing) {
    // The remote variable is the telling case: its setValue throws on every value, so the
    // increment has to leave it alone before trying to set anything.
    for (const char* name : {"sound_enabled", "shop_water", "interstitial", "first_open"}) {
        ConVar& cv = settings().getConVar(name);
        const ConVarValue before = cv.getValue();
        int events = 0;
        cv.OnValueChange.Subscribe([&](ConVar&, const ConVarValue&, const ConVarValue&) { ++events; });
        engine::Log::Capture capture;
        EXPECT_NO_THROW(settings().IncrementConVar(name)) << name;
        EXPECT_EQ(cv.getValue(), before) << name;
        EXPECT_EQ(events, 0) << name;
        // Ignoring the call is silent by contract: no exception, no event and no log line.
        EXPECT_TRUE(capture.Lines().empty()) << name;
    }
}

TEST_F(SettingsRegistry, LoadDefaultsAgainStartsOver) {
    // A value other than the default, so that the return to 0 below can be seen.
    settings().setValue("player_carpet", 9);
    int events = 0;
    settings()
        .getConVar("player_carpet")
        .OnValueChange.Subscribe([&](ConVar&, const ConVarValue&, const ConVarValue&) { ++events; });
    settings().LoadDefaults();
    EXPECT_EQ(settings().RegisteredConVars().size(), 42u);
    EXPECT_EQ(settings().getInt("player_carpet"), 0);
    // Goes from 0 to 1, a real change that a surviving subscription would report. Subscriptions
    // made before LoadDefaults are lost, so listeners must subscribe again after it.
    settings().setValue("player_carpet", 1);
    EXPECT_EQ(events, 0);
}

TEST_F(SettingsRegistry, FirstRunHasNoRowsAndKeepsDefaults) {
    settings().LoadSave();
    // Loading from an empty database leaves it empty; the defaults reach the file only when a dump
    // is made.
    EXPECT_TRUE(database().GetConVars().empty());
    EXPECT_EQ(settings().getFloat("player_cash"), 100.0f);
    EXPECT_EQ(settings().getInt("player_carpet"), 0);
}

TEST_F(SettingsRegistry, LoadSaveAppliesRowsAndSkipsBadOnes) {
    // The fetch completes with true before the load, so the saved "False" below contradicts the
    // remote value and would show if it were applied.
    remote->CompleteFetch({{"interstitial", true}});
    // Mixes good and bad rows, so that one failure can be seen not to stop the rows after it:
    // player_carpet fails second, yet the later sound, width and cash rows are still applied.
    WriteRawRows(DbPath(), {{"player_cash", "250.5"},
                            {"player_carpet", "twelve"},
                            {"interstitial", "False"},
                            {"legacy_variable", "1"},
                            {"sound_enabled", "false"},
                            {"screen_width", "800"},  // applied whatever canBeSaved says
                            {"total_cash", "1.234568E+07"},
                            {"shop_stars", ""}});
    engine::Log::Capture capture;
    settings().LoadSave();
    EXPECT_EQ(settings().getFloat("player_cash"), 250.5f);
    // Text that is not a number leaves the default of 0 rather than some partly read value.
    EXPECT_EQ(settings().getInt("player_carpet"), 0);
    EXPECT_TRUE(settings().getBool("interstitial"));  // the remote value stands
    EXPECT_FALSE(settings().getBool("sound_enabled"));
    EXPECT_EQ(settings().getInt("screen_width"), 800);
    // The exponent form must be understood: 1.234568 times ten to the seventh is 12345680, which a
    // float holds exactly.
    EXPECT_EQ(settings().getFloat("total_cash"), 12345680.0f);
    EXPECT_EQ(settings().getString("shop_stars"), "");
    // One line for each row whose value was bad, naming the file and the variable; none for the
    // unknown name, which stays in the file untouched.
    ASSERT_EQ(capture.Lines().size(), 2u);
    // The lines come in row order, so the first is about player_carpet and the second about
    // interstitial, whose refusal to be set is logged like a bad value.
    EXPECT_NE(capture.Lines()[0].find(DbPath()), std::string::npos);
    EXPECT_NE(capture.Lines()[0].find("player_carpet"), std::string::npos);
    // The rejected text itself is kept out of the log; the line names the file and the variable.
    EXPECT_EQ(capture.Lines()[0].find("twelve"), std::string::npos);
    EXPECT_NE(capture.Lines()[1].find("interstitial"), std::string::npos);
    EXPECT_EQ(RawRows(DbPath()).at("legacy_variable"), "1");
}

TEST_F(SettingsRegistry, LoadSaveRaisesChangeEventsOfAppliedRows) {
    WriteRawRows(DbPath(), {{"player_carpet", "4"}});
    std::vector<ConVarValue> seen;
    settings()
        .getConVar("player_carpet")
        .OnValueChange.Subscribe(
            [&](ConVar&, const ConVarValue&, const ConVarValue& n) { seen.push_back(n); });
    settings().LoadSave();
    // One event carrying the loaded value, so listeners attached before LoadSave are told of saved
    // values the same way as of ordinary changes.
    EXPECT_EQ(seen, (std::vector<ConVarValue>{std::int32_t{4}}));
}

TEST_F(SettingsRegistry, LoadSavePropagatesDatabaseErrors) {
    // Locked by another connection: not damage, so nothing to move aside.
    testing_support::LockedDatabase locked(dir / "data.sqlite");
    // A database that can't be read must reach the caller, unlike a bad single value, which is
    // skipped. Swallowing it would make a locked save look like a first run with defaults. The
    // exception type is left open.
    EXPECT_ANY_THROW(settings().LoadSave());
}

TEST_F(SettingsRegistry, DumpConVarsWritesThe30SaveableVariablesInOrder) {
    settings().setValue("player_cash", 250.5f);
    settings().setValue("stage3_tut", true);
    settings().DumpConVars();
    // Read through the connection because it keeps the row order, which the sorted map from
    // RawRows would lose.
    const auto rows = database().GetConVars();
    std::vector<std::string> expected;
    for (const Row& row : Table())
        if (row.saved) expected.push_back(row.name);
    // Of the 42 variables 12 are not saved, which leaves 30. The count is fixed separately so that
    // a flag changed in both the table and the registry still shows up here.
    ASSERT_EQ(expected.size(), 30u);
    std::vector<std::string> names;
    for (const auto& [name, value] : rows) names.push_back(name);
    EXPECT_EQ(names, expected);
    const std::set<std::string> written(names.begin(), names.end());
    // The exact comparison above already excludes these; naming them makes a failure say which one
    // leaked into the file.
    for (const char* unsaved :
         {"dailyreward_taken", "screen_width", "screen_height", "close_offline", "time_fromlastad",
          "skiped_ads", "skips_to_ad", "carpet_in_this_run", "interstitial", "stage3_alt", "stage3_blk"})
        EXPECT_EQ(written.count(unsaved), 0u) << unsaved;
    const auto raw = RawRows(DbPath());
    // These are the stored text forms: floats without trailing zeros, so 50.0 becomes "50", and
    // bools as "True" and "False". Loading also accepts the lower-case "false", as the load test
    // shows.
    EXPECT_EQ(raw.at("player_cash"), "250.5");
    EXPECT_EQ(raw.at("player_gold"), "50");
    EXPECT_EQ(raw.at("stage3_tut"), "True");
    EXPECT_EQ(raw.at("accepted_privacy"), "False");
    EXPECT_EQ(raw.at("shop_water"), "");
}

TEST_F(SettingsRegistry, DumpThenLoadInANewProcessRestoresValues) {
    settings().setValue("player_cash", 250.5f);
    settings().setValue("player_carpet", 12);
    settings().setValue("shop_machines", "roller");
    settings().setValue("carpet_in_this_run", 3);  // not saved
    settings().DumpConVars();
    // Drops the connection, so the load below has to open the file again, as a new process would.
    SQLConnection::ResetForTests();
    // Puts every variable back to its default first; without this the old values would still be in
    // memory and the checks would pass without any load.
    settings().LoadDefaults();
    settings().LoadSave();
    EXPECT_EQ(settings().getFloat("player_cash"), 250.5f);
    EXPECT_EQ(settings().getInt("player_carpet"), 12);
    EXPECT_EQ(settings().getString("shop_machines"), "roller");
    // Was 3 before the dump and comes back as 0, since it is not saveable and so has no row to
    // restore it.
    EXPECT_EQ(settings().getInt("carpet_in_this_run"), 0);
}

TEST_F(SettingsRegistry, DumpPropagatesWriteErrors) {
    // The first dump succeeds and leaves the table in place, so the second one fails because of
    // the removed file and not because of the values.
    settings().DumpConVars();
    // The connection is closed before the file is removed. On POSIX systems an open one would go
    // on writing to the removed file without an error, and on Windows the removal itself could
    // fail.
    database().CloseConnection();
    std::filesystem::remove(dir / "data.sqlite");  // reopened empty: no table
    EXPECT_ANY_THROW(settings().DumpConVars());
}

// A plain TEST, because the fixture above calls LoadDefaults. The reset discards whatever earlier
// tests registered, so the registry is truly empty here.
TEST(SettingsBeforeLoadDefaults, LookupsFailCleanly) {
    Settings::ResetForTests();
    // Before LoadDefaults a known name is treated like any unknown one. The missing remote
    // configuration is instead a std::logic_error, the base class of invalid_argument.
    EXPECT_THROW(Settings::Instance().getConVar("player_cash"), std::invalid_argument);
    EXPECT_THROW(Settings::Instance().getRemoteConfig(), std::logic_error);
    EXPECT_TRUE(Settings::Instance().RegisteredConVars().empty());
}

}  // namespace
